#pragma once
// An engine with a physics world for the kit tests: ground made from polylines, bikes made from a
// registered template the way the game spawns them, and stepping by physics steps.

#include "engine/Engine.h"
#include "kits/bike/Bike.h"
#include "kits/bike/BikeBuilder.h"
#include "kits/bike/BikeInput.h"
#include "kits/bike/BikeRig.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace tf::test {

inline constexpr int kGroundLayer = 8;

/// The game's stepping: one Box2D step per fixed step unless a bike or a bridge asks for two.
inline PhysicsWorldDef CalmSingleSteps() {
    PhysicsWorldDef def;
    def.calmSubSteps = 1;
    return def;
}

struct KitTestWorld {
    Engine engine;
    PhysicsWorld world;

    explicit KitTestWorld(BikeRigDef bike = {}, PhysicsWorldDef physics = {}) : world(engine, physics) {
        engine.resources().RegisterTemplate("GameItem/TestBike",
                                            [bike](SceneObject& root) { BuildBikeRig(root, bike); });
    }

    /// Frames of exactly one physics step each; stops early when `until` turns true.
    int Steps(int count, const std::function<bool()>& until = {}) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(0.02f);
            if (until && until()) return i + 1;
        }
        return count;
    }
    int Seconds(float seconds, const std::function<bool()>& until = {}) {
        return Steps(static_cast<int>(seconds / 0.02f + 0.5f), until);
    }

    /// Solid ground under the polyline `top` (left to right), down to `bottom`.
    Collider2D& Ground(std::vector<glm::vec2> top, float bottom = -20.0f) {
        SceneObject& ground = engine.CreateObject("Ground");
        ground.layer = kGroundLayer;
        std::vector<glm::vec2> ring(top.rbegin(), top.rend()); // counter-clockwise: top right to left
        ring.push_back({top.front().x, bottom});
        ring.push_back({top.back().x, bottom});
        Collider2DDef def;
        def.shape = ChainShape2D{ring, true};
        def.friction = 0.8f;
        return ground.AddComponent<Collider2D>(def);
    }
    Collider2D& Flat(float y = 0, float from = -50, float to = 200) { return Ground({{from, y}, {to, y}}); }

    /// A bike copied from the template with its wheels `lift` above `at`, as the race spawns it.
    BikeRig& SpawnBike(glm::vec2 at, float lift = 0.02f) {
        SceneObject* copy = engine.Instantiate("GameItem/TestBike");
        copy->transform().SetPosition({at.x, at.y + lift, 0});
        return *copy->GetComponent<BikeRig>();
    }
};

/// Input held as set; counts how often the rig asked.
struct HeldInput : IBikeInput {
    bool throttle = false, brake = false, cw = false, ccw = false;
    int polls = 0;
    bool IsSpeedUpPressed() override { return ++polls, throttle; }
    bool IsBrakePressed() override { return brake; }
    bool IsRotateCWPressed() override { return cw; }
    bool IsRotateCCWPressed() override { return ccw; }
};

} // namespace tf::test
