// Replays and ghosts: re-running the longest level from its replay (how many times faster than real
// time, and the replay's size), the recorder's cost per physics step, and the ghost's per frame.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "race/LevelController.h"
#include "race/check/HeadlessRace.h"
#include "race/ghost/GhostManager.h"
#include "race/replay/ReplayRecorder.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kContent = TRAILFLIP_SOURCE_DIR "/content";

void ReplayLongestLevel(benchmark::State& state) {
    tf::Log::SetEcho(false);
    Pellam::RaceSetup setup;
    setup.contentDir = kContent;
    setup.content = Pellam::LoadRaceContent(kContent);
    setup.mode = 2;
    setup.level = 12;
    const Pellam::RaceResult recorded = Pellam::RunHeadlessRace(setup);
    if (!recorded.replay) return state.SkipWithError(recorded.problem.c_str());
    setup.replay = std::make_shared<const Pellam::Replay>(*recorded.replay);
    double simulated = 0;
    for (auto _ : state) {
        const Pellam::RaceResult again = Pellam::RunHeadlessRace(setup);
        if (!again.replay || again.replay->end != recorded.replay->end)
            return state.SkipWithError("the replay did not reach its finish");
        simulated += again.gameSeconds;
    }
    state.counters["bytes"] = static_cast<double>(Pellam::EncodeReplay(*recorded.replay).size());
    state.counters["realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(ReplayLongestLevel)->Unit(benchmark::kMillisecond);

/// One physics step of a bare race scene, with (range 1) or without (0) the four controls asked
/// and noted: the difference is the recorder's cost per step.
void RecordStep(benchmark::State& state) {
    tf::Log::SetEcho(false);
    tf::Engine engine;
    engine.CreateObject("LevelController").AddComponent<Pellam::LevelController>();
    auto& recorder = engine.CreateObject("ReplayRecorder").AddComponent<Pellam::ReplayRecorder>();
    Pellam::LevelController::OnRaceStarting.Raise();
    const bool ask = state.range(0) != 0;
    for (auto _ : state) {
        engine.Frame(0.02f);
        if (!ask) continue;
        benchmark::DoNotOptimize(recorder.IsSpeedUpPressed());
        benchmark::DoNotOptimize(recorder.IsBrakePressed());
        benchmark::DoNotOptimize(recorder.IsRotateCCWPressed());
        benchmark::DoNotOptimize(recorder.IsRotateCWPressed());
    }
}
BENCHMARK(RecordStep)->Arg(0)->Arg(1);

/// One frame of a ghost: record the bike's pose, move the ghost bike between two shots.
void GhostFrame(benchmark::State& state) {
    tf::Log::SetEcho(false);
    tf::Engine engine;
    auto& ghosts = engine.CreateObject("GhostManager").AddComponent<Pellam::GhostManager>();
    tf::SceneObject& bike = engine.CreateObject("Bike");
    engine.Frame(1.0f / 60.0f);
    for (int i = 0; i < 4800; ++i) // 80 s at 60 Hz
        ghosts.lastReplayList.push_back({i * 1000.0f / 60.0f, {i * 0.2f, 1.0f, 0.0f}, {1, 0, 0, 0}});
    ghosts.StartRecord(&bike.transform());
    ghosts.PlayRecorded();
    for (auto _ : state) {
        ghosts.RecordFrame();
        ghosts.MoveGhost();
        if (!ghosts.ghostPlaying) {
            state.PauseTiming();
            ghosts.framesList.clear();
            ghosts.PlayRecorded();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(GhostFrame);

} // namespace
