#include "KitScenes.h"
#include "kits/terrain/TerrainColliderGenerator.h"
#include "kits/terrain/TerrainFoliageGenerator.h"
#include "kits/terrain/TerrainKit.h"
#include "kits/terrain/TerrainMeshGenerator.h"

#include <benchmark/benchmark.h>

namespace tf::bench {
namespace {

// One engine frame of exactly one physics step: the rig's input, motor, lean and muscles, the
// Box2D step (sub-steps included), pose write-back, trigger dispatch and the rider's bone pass.
void BM_BikeOnBridgeStep(benchmark::State& state) {
    PhysicsWorldDef def;
    def.subSteps = def.calmSubSteps = static_cast<int>(state.range(0));
    BridgeRide scene(def);
    for (int i = 0; i < 100; ++i)
        scene.Step(); // onto the bridge
    for (auto _ : state)
        scene.Step();
    state.SetLabel("sub-steps " + std::to_string(def.subSteps));
}
BENCHMARK(BM_BikeOnBridgeStep)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

/// Builds a 1.5 km level in `engine`: shapes, booleans, cleaning, chain colliders, mesh, foliage.
struct LevelBuild {
    std::size_t vertices = 0, plants = 0, colliders = 0;

    void Run(Engine& engine) {
        SceneObject& object = engine.CreateObject("Terrain");
        object.AddComponent<TerrainKit>();
        AddLevelShapes(object.AddComponent<TerrainSplineController>(), 1500.0f);
        auto& ground = object.AddComponent<TerrainColliderGenerator>();
        ground.Generate();
        auto& mesh = object.AddComponent<TerrainMeshGenerator>();
        mesh.Generate(false);
        auto& foliage = object.AddComponent<TerrainFoliageGenerator>();
        foliage.sets.resize(3);
        for (std::size_t i = 0; i < 3; ++i) {
            FoliageSet set;
            set.settings.spacing = 1.0f + static_cast<float>(i);
            set.density.keys = {{0, 0.6f}, {0.5f, 1.0f}, {1, 0.4f}};
            foliage.sets[i] = set;
        }
        foliage.Generate(true);
        vertices = mesh.mesh().positions.size();
        plants = foliage.instances().size();
        colliders = ground.Colliders().size();
    }
};

// A 1.5 km level from nothing, in a fresh engine and world each time (made and freed untimed).
void BM_LargeTerrainBuild(benchmark::State& state) {
    LevelBuild build;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        auto world = std::make_unique<PhysicsWorld>(*engine);
        state.ResumeTiming();
        build.Run(*engine);
        state.PauseTiming();
        world.reset();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["mesh vertices"] = static_cast<double>(build.vertices);
    state.counters["plants"] = static_cast<double>(build.plants);
    state.counters["ground loops"] = static_cast<double>(build.colliders);
}
BENCHMARK(BM_LargeTerrainBuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tf::bench
