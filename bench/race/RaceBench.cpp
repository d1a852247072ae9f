// Whole headless races (level build, physics and game logic, no rendering) with the autopilot riding.
// "realtime" is how many times faster than real time the races ran: simulated seconds over wall seconds.
// The art and the catalogue are read once, before the races, as the game reads them at its start.
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "race/check/HeadlessRace.h"
#include "race/content/TerrainLevelJson.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

constexpr const char* kContent = TRAILFLIP_SOURCE_DIR "/content";

enum class Kind { All, Plain, Bridges };

/// One race of each catalogue level of `kind`; bridges cost the most, so they are told apart.
std::vector<Pellam::RaceSetup> Races(Kind kind) {
    std::vector<Pellam::RaceSetup> races;
    const tf::Resources resources(kContent);
    const auto shared = Pellam::LoadRaceContent(kContent);
    const Pellam::Catalogue& catalogue = shared->catalogue;
    if (!catalogue.levelData) return races;
    for (const Pellam::LevelMode& mode : catalogue.levelData->Modes)
        for (const Pellam::LevelModel& level : mode.levels) {
            const auto content = Pellam::ReadTerrainLevelData(resources, level.TerrainData);
            const bool bridges = content.value && !content.value->Bridges.empty();
            if (kind == Kind::Plain && bridges) continue;
            if (kind == Kind::Bridges && !bridges) continue;
            Pellam::RaceSetup setup;
            setup.contentDir = kContent;
            setup.content = shared;
            setup.mode = mode.ID;
            setup.level = level.ID;
            races.push_back(setup);
        }
    return races;
}

void RunRaces(benchmark::State& state, const std::vector<Pellam::RaceSetup>& races) {
    tf::Log::SetEcho(false);
    if (races.empty()) state.SkipWithError("no levels");
    double simulated = 0;
    for (auto _ : state)
        for (const Pellam::RaceSetup& setup : races) {
            const Pellam::RaceResult result = Pellam::RunHeadlessRace(setup);
            if (!result.finished) state.SkipWithError(result.problem.c_str());
            simulated += result.gameSeconds;
        }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["levels"] = benchmark::Counter(static_cast<double>(races.size()));
    state.counters["race_s"] = benchmark::Counter(simulated / iterations);
    state.counters["realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

/// One benchmark per catalogue level, "HeadlessRace/<mode>/<level>": each race on its own.
[[maybe_unused]] const bool kEachLevel = [] {
    for (const Pellam::RaceSetup& setup : Races(Kind::All))
        benchmark::RegisterBenchmark(fmt::format("HeadlessRace/{}/{}", setup.mode, setup.level).c_str(),
                                     [setup](benchmark::State& state) { RunRaces(state, {setup}); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

void AllLevels(benchmark::State& state) {
    RunRaces(state, Races(Kind::All));
}
void PlainLevels(benchmark::State& state) {
    RunRaces(state, Races(Kind::Plain));
}
void BridgeLevels(benchmark::State& state) {
    RunRaces(state, Races(Kind::Bridges));
}

BENCHMARK(PlainLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BridgeLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(AllLevels)->Unit(benchmark::kMillisecond);

} // namespace
