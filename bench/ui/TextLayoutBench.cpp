// What laying out one label costs when its text or box changes (shaping included), for a Latin label
// and a Hindi sentence. Glyphs are rasterised before timing starts, so this is the layout alone.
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

} // namespace
