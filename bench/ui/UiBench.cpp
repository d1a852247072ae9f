// Per-frame costs of the UI: filling the draw list and finding the touched object on a screen of
// about the size of the garage (a few hundred images and labels), with the allocations a frame makes.
#include "CountingNew.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"

#include <benchmark/benchmark.h>

namespace {

struct Screen {
    tf::Engine engine;
    tf::Input input{engine.app()};
    tf::UiSystem ui{engine, input};

    explicit Screen(int tiles, const std::string& caption = "Level ") {
        tf::SceneObject& root = engine.CreateObject("Canvas");
        root.AddComponent<tf::Canvas>();
        for (int i = 0; i < tiles; ++i) {
            tf::SceneObject& tile = engine.CreateObject("tile", &root);
            auto& rect = tile.AddComponent<tf::RectTransform>();
            rect.SetSizeDelta({100, 60});
            rect.SetAnchoredPosition(
                {static_cast<float>(i % 10) * 110 - 500, static_cast<float>(i / 10) * 15 - 300});
            tile.AddComponent<tf::Image>();
            tf::SceneObject& label = engine.CreateObject("label", &tile);
            label.AddComponent<tf::RectTransform>().SetSizeDelta({90, 40});
            label.AddComponent<tf::Text>().text = caption + std::to_string(i);
        }
        engine.AddSystem(input);
        engine.AddSystem(ui);
    }
};

void RenderFrames(benchmark::State& state, Screen& screen) {
    screen.engine.Frame(1.0f / 60); // shapes the texts and rasterises the glyphs once
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        screen.ui.Render(screen.engine.time());
        benchmark::DoNotOptimize(screen.ui.drawList().vertices.data());
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before),
                                                        benchmark::Counter::kAvgIterations);
}

void BM_RenderTiles(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    RenderFrames(state, screen);
}
BENCHMARK(BM_RenderTiles)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// The same with shaped Hindi labels: unchanged texts are neither shaped nor laid out again.
void BM_RenderHindiTiles(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)), "स्तर पूरा किया ");
    RenderFrames(state, screen);
}
BENCHMARK(BM_RenderHindiTiles)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_RaycastTiles(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    screen.engine.Frame(1.0f / 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.ui.RaycastAll({640, 360}));
}
BENCHMARK(BM_RaycastTiles)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
