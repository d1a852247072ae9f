// A whole headless race (level build, physics and game logic, no rendering) per iteration, with the
// autopilot riding. "realtime" is how many times faster than real time the race ran.
#include "engine/Log.h"
#include "race/check/HeadlessRace.h"

#include <benchmark/benchmark.h>

namespace {

void HeadlessRace(benchmark::State& state) {
    Pellam::RaceSetup setup;
    setup.contentDir = TRAILFLIP_SOURCE_DIR "/content";
    setup.mode = static_cast<int>(state.range(0));
    setup.level = static_cast<int>(state.range(1));
    tf::Log::SetEcho(false);
    double simulated = 0;
    for (auto _ : state) {
        const Pellam::RaceResult result = Pellam::RunHeadlessRace(setup);
        if (!result.finished) state.SkipWithError(result.problem.c_str());
        simulated += result.gameSeconds;
    }
    state.counters["race_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

BENCHMARK(HeadlessRace)->Args({1, 1})->Args({1, 12})->Args({2, 8})->Args({2, 12})->Unit(benchmark::kMillisecond);

} // namespace
