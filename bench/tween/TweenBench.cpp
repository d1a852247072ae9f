// Frame cost of the tween manager with 1,000 running tweens (target: under 0.2 ms per frame in a
// Release build) and a check that steady-state frames do not allocate.

#include "tween/TweenManager.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> allocations{0};

} // namespace

// Counting replacements of the global new/delete. GCC flags free() inside a replaced delete as a
// mismatch once it inlines them; here malloc and free are the matching pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

tf::Ease EaseFor(int i) {
    return static_cast<tf::Ease>(i % (static_cast<int>(tf::Ease::InOutBounce) + 1));
}

void Run(benchmark::State& state, tf::TweenManager& tweens) {
    for (int i = 0; i < 10; ++i)
        tweens.Update(kFrame, kFrame); // past the starts
    const long before = allocations.load();
    for (auto _ : state)
        tweens.Update(kFrame, kFrame);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}

// 1,000 float tweens through setters, every named ease, looping so none finishes.
void BM_Update1000Floats(benchmark::State& state) {
    tf::TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        tweens.FromTo<float>([v](float x) { *v = x; }, 0.0f, 1.0f, 0.5f + 0.001f * static_cast<float>(i))
            .SetEase(EaseFor(i))
            .SetLoops(-1, tf::LoopType::Yoyo);
    }
    Run(state, tweens);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Update1000Floats)->Unit(benchmark::kMicrosecond);

// A UI-like mix: positions, colours and counters with getters, update callbacks, half unscaled.
void BM_Update1000Mixed(benchmark::State& state) {
    tf::TweenManager tweens;
    std::vector<glm::vec3> positions(kTweens, glm::vec3(0.0f));
    std::vector<glm::vec4> colours(kTweens, glm::vec4(1.0f));
    std::vector<int> counters(kTweens, 0);
    long updates = 0;
    for (int i = 0; i < kTweens; ++i) {
        tf::Tween t;
        if (i % 3 == 0)
            t = tweens.To(&positions[i], glm::vec3(100.0f, 50.0f, 0.0f), 0.4f);
        else if (i % 3 == 1)
            t = tweens.To(&colours[i], glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), 0.3f);
        else
            t = tweens.To(&counters[i], 5000, 0.5f);
        t.SetEase(EaseFor(i)).SetLoops(-1, tf::LoopType::Restart).SetUpdate(i % 2 == 0).OnUpdate([&updates] {
            ++updates;
        });
    }
    Run(state, tweens);
    benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_Update1000Mixed)->Unit(benchmark::kMicrosecond);

// 100 sequences of 10 tweens each (1,000 tweens on timelines).
void BM_Update100Sequences(benchmark::State& state) {
    tf::TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (int s = 0; s < kTweens / 10; ++s) {
        tf::Sequence seq = tweens.CreateSequence();
        for (int i = 0; i < 10; ++i) {
            float* v = &values[s * 10 + i];
            seq.Append(tweens.FromTo<float>([v](float x) { *v = x; }, 0.0f, 1.0f, 0.1f).SetEase(EaseFor(i)));
        }
        seq.SetLoops(-1, tf::LoopType::Yoyo);
    }
    Run(state, tweens);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Update100Sequences)->Unit(benchmark::kMicrosecond);

} // namespace
