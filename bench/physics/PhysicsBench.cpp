#include "engine/Component.h"
#include "engine/Engine.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>

namespace tf::bench {
namespace {

class Counter : public Component {
public:
    long long* calls = nullptr;

protected:
    void OnTriggerStay2D(Collider2D&) override { ++*calls; }
};

/// A pyramid of boxes on the ground, a row of trigger zones overlapping its base, and a few bodies
/// kept moving so that the world never sleeps.
struct Pyramid {
    Engine engine;
    PhysicsWorld world{engine};
    long long stays = 0;
    std::vector<Rigidbody2D*> movers;

    explicit Pyramid(int rows) {
        SceneObject& ground = engine.CreateObject("Ground");
        Collider2DDef floor;
        floor.shape = BoxShape2D{{200, 1}, 0};
        floor.offset = {0, -0.5f};
        ground.AddComponent<Collider2D>(floor);
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i < rows - row; ++i)
                Box({static_cast<float>(i) - 0.5f * static_cast<float>(rows - row),
                     0.5f + static_cast<float>(row)});
        for (int i = 0; i < 10; ++i)
            Zone({static_cast<float>(i) * 2.0f - 10.0f, 0.5f});
        for (int i = 0; i < 5; ++i)
            movers.push_back(&Box({30.0f + 2.0f * static_cast<float>(i), 0.5f}));
    }

    Rigidbody2D& Box(glm::vec2 at) {
        SceneObject& box = engine.CreateObject("Box");
        box.transform().localPosition = {at, 0};
        Rigidbody2D& body = box.AddComponent<Rigidbody2D>();
        Collider2DDef def;
        def.shape = BoxShape2D{{0.9f, 0.9f}, 0};
        box.AddComponent<Collider2D>(def);
        return body;
    }

    void Zone(glm::vec2 at) {
        SceneObject& zone = engine.CreateObject("Zone");
        zone.transform().localPosition = {at, 0};
        Collider2DDef def;
        def.shape = BoxShape2D{{1.5f, 1.5f}, 0};
        def.isTrigger = true;
        zone.AddComponent<Collider2D>(def);
        zone.AddComponent<Counter>().calls = &stays;
    }

    void Step() {
        for (Rigidbody2D* mover : movers)
            mover->SetVelocity({0, 3});
        engine.Frame(0.02f);
    }
};

// One engine frame of one physics step (two Box2D sub-steps), with pose write-back and a trigger
// stay delivered for each zone/box pair every step.
void BM_PyramidStep(benchmark::State& state) {
    Pyramid scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i)
        scene.Step();
    const long long before = scene.stays;
    for (auto _ : state)
        scene.Step();
    state.counters["bodies"] = static_cast<double>(scene.world.box2d().GetBodyCount());
    state.counters["stays/step"] =
        static_cast<double>(scene.stays - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PyramidStep)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tf::bench
