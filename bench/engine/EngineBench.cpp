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
