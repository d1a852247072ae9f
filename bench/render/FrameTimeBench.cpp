// Frame time of a race-like scene drawn by the GL backend at 1280x720 (vsync off), update plus
// draw plus present, measured per frame. Needs a display; under Xvfb with Mesa's llvmpipe run:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/render_frame_bench
// Counters (milliseconds per frame): wall time at the 50th and 90th percentile, CPU time of the main
// thread and of the whole process at the 90th. The process figure includes llvmpipe's rasteriser
// threads (one per core unless LP_NUM_THREADS says otherwise), so it can exceed the wall time.
#include "RaceScene.h"
#include "render/GlBackend.h"
#include "render/NullBackend.h"
#include "render/Renderer.h"
#include "render/Window.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
    return samples[at];
}

void BM_RaceFrame(benchmark::State& state) {
    tf::Engine engine;
    tf::WindowConfig config;
    config.vsync = false;
    auto window = tf::Window::Create(engine, config);
    if (!window) {
        state.SkipWithError("no window: run under xvfb-run");
        return;
    }
    auto backend = tf::GlBackend::Create(*window);
    if (!backend) {
        state.SkipWithError("shaders do not build");
        return;
    }
    tf::Renderer renderer(engine, std::move(backend));
    auto scene = tf::bench::BuildRaceScene(engine);
    renderer.SetOverlay(&scene->overlay);
    constexpr float kFrame = 1.0f / 60.0f;
    for (int warm = 0; warm < 30; ++warm) {
        scene->Advance(kFrame);
        engine.Frame(kFrame);
    }
    std::vector<double> wall, thread, process;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double threadStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        scene->Advance(kFrame);
        engine.Frame(kFrame);
        thread.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart);
        process.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["wall_p50_ms"] = Percentile(wall, 0.5);
    state.counters["wall_p90_ms"] = Percentile(wall, 0.9);
    state.counters["main_cpu_p90_ms"] = Percentile(thread, 0.9);
    state.counters["process_cpu_p90_ms"] = Percentile(process, 0.9);
    state.counters["draws"] = renderer.lastFrame().draws;
    state.counters["triangles"] = static_cast<double>(renderer.lastFrame().triangles);
}
BENCHMARK(BM_RaceFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

/// The renderer's own CPU work (collecting, sorting, building particle quads) without a GPU.
void BM_RaceFrameNullBackend(benchmark::State& state) {
    tf::Engine engine;
    tf::Renderer renderer(engine, std::make_unique<tf::NullBackend>());
    auto scene = tf::bench::BuildRaceScene(engine);
    renderer.SetOverlay(&scene->overlay);
    for (auto _ : state) {
        scene->Advance(1.0f / 60.0f);
        engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RaceFrameNullBackend)->Unit(benchmark::kMillisecond);

} // namespace
