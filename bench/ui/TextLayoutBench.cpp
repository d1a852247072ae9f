// What laying out one label costs when its text changes (shaping included) and when only its box or
// size changes (the shaping kept), for a Latin label and a Hindi sentence. Glyphs are rasterised
// before timing starts.
#include "ui/Font.h"
#include "ui/TextLayout.h"

#include <benchmark/benchmark.h>

namespace {

const std::u32string kLatin = U"Level 12 complete!";
const std::u32string kHindi = U"यह स्तर पूरा करने के लिए आपको तीन सितारे चाहिए";

tf::TextLayoutSettings Label() {
    tf::TextLayoutSettings s;
    s.pixelSize = 28;
    s.box = {400, 200};
    s.alignment = tf::TextAnchor::MiddleCenter;
    return s;
}

void LayOut(benchmark::State& state, const std::u32string& text) {
    tf::Font& font = *tf::Font::Default();
    benchmark::DoNotOptimize(tf::LayoutText(font, text, Label()));
    for (auto _ : state)
        benchmark::DoNotOptimize(tf::LayoutText(font, text, Label()).glyphs.data());
}

void BM_LayoutLatinLabel(benchmark::State& state) {
    LayOut(state, kLatin);
}
BENCHMARK(BM_LayoutLatinLabel)->Unit(benchmark::kMicrosecond);

void BM_LayoutHindiSentence(benchmark::State& state) {
    LayOut(state, kHindi);
}
BENCHMARK(BM_LayoutHindiSentence)->Unit(benchmark::kMicrosecond);

void Relayout(benchmark::State& state, const std::u32string& text) {
    tf::Font& font = *tf::Font::Default();
    const tf::ShapedText shaped = tf::ShapeText(font, text);
    benchmark::DoNotOptimize(tf::LayoutText(font, shaped, Label()));
    for (auto _ : state)
        benchmark::DoNotOptimize(tf::LayoutText(font, shaped, Label()).glyphs.data());
}

void BM_RelayoutLatinLabel(benchmark::State& state) {
    Relayout(state, kLatin);
}
BENCHMARK(BM_RelayoutLatinLabel)->Unit(benchmark::kMicrosecond);

void BM_RelayoutHindiSentence(benchmark::State& state) {
    Relayout(state, kHindi);
}
BENCHMARK(BM_RelayoutHindiSentence)->Unit(benchmark::kMicrosecond);

} // namespace
