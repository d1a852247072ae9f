// Frame costs of the engine core: component updates and routine resumption.
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public tf::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 90.0f * time().deltaTime; }
};

void BM_FrameWith10kUpdatingComponents(benchmark::State& state) {
    tf::Engine engine;
    for (int i = 0; i < 10000; ++i)
        engine.CreateObject("spinner").AddComponent<Spinner>();
    engine.Frame(1.0f / 60); // starts them
    for (auto _ : state)
        engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith10kUpdatingComponents)->Unit(benchmark::kMillisecond);

/// Uses no frame hook, like a body, a collider or a renderer.
class Idle : public tf::Component {};

/// A bridge-like scene: many components without frame hooks beside a few that update.
void BM_FrameWith10kIdleAnd100UpdatingComponents(benchmark::State& state) {
    tf::Engine engine;
    for (int i = 0; i < 10000; ++i) {
        tf::SceneObject& object = engine.CreateObject("idle");
        object.AddComponent<Idle>();
        if (i % 100 == 0) object.AddComponent<Spinner>();
    }
    engine.Frame(1.0f / 60);
    for (auto _ : state)
        engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith10kIdleAnd100UpdatingComponents)->Unit(benchmark::kMicrosecond);

tf::Routine Ticker() {
    for (;;)
        co_await tf::NextFrame{};
}

class Host : public tf::Component {};

void BM_Resume10kWaitingRoutines(benchmark::State& state) {
    tf::Engine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    for (int i = 0; i < 10000; ++i)
        host.StartRoutine(Ticker());
    for (auto _ : state)
        engine.Frame(1.0f / 60); // each frame resumes all 10,000
}
BENCHMARK(BM_Resume10kWaitingRoutines)->Unit(benchmark::kMillisecond);

} // namespace
