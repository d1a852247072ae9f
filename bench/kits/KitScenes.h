#pragma once
// Scenes shared by the kit benchmarks: a bike riding over a plank bridge, and a long level.

#include "engine/Engine.h"
#include "kits/bike/BikeBuilder.h"
#include "kits/bike/BikeInput.h"
#include "kits/bike/BikeRig.h"
#include "kits/track/BridgeKit.h"
#include "kits/terrain/TerrainSplineController.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tf::bench {

struct Throttle final : IBikeInput {
    bool IsSpeedUpPressed() override { return true; }
    bool IsBrakePressed() override { return false; }
    bool IsRotateCWPressed() override { return false; }
    bool IsRotateCCWPressed() override { return false; }
};

/// Banks either side of a 14 m gap, a plank bridge across, and a bike riding over it;
/// the bike is put back at the start whenever it has crossed.
struct BridgeRide {
    Engine engine;
    PhysicsWorld world;
    Throttle throttle;
    BikeRig* rig = nullptr;

    explicit BridgeRide(PhysicsWorldDef def = {}, BridgeDef planks = {}) : world(engine, def) {
        Bank({{-30, 0}, {0, 0}});
        Bank({{14, 0}, {50, 0}});
        SceneObject& object = engine.CreateObject("Bridge");
        BridgeKit& bridge = object.AddComponent<BridgeKit>(planks);
        const std::size_t a = bridge.spline.AddPoint({0, 0, 0});
        bridge.spline.point(a).handleType = HandleType::Broken;
        bridge.spline.point(a).handle2 = {4, -0.7f, 0};
        const std::size_t b = bridge.spline.AddPoint({14, 0, 0});
        bridge.spline.point(b).handleType = HandleType::Broken;
        bridge.spline.point(b).handle1 = {-4, -0.7f, 0};
        bridge.Recreate();
        SceneObject& bike = engine.CreateObject("Bike");
        bike.transform().localPosition = {-3, 0.02f, 0};
        rig = &BuildBikeRig(bike);
        rig->useUserInput = true;
        rig->SetInputSource(&throttle);
    }

    void Bank(std::vector<glm::vec2> top) {
        SceneObject& ground = engine.CreateObject("Ground");
        std::vector<glm::vec2> ring(top.rbegin(), top.rend());
        ring.push_back({top.front().x, -20});
        ring.push_back({top.back().x, -20});
        Collider2DDef def;
        def.shape = ChainShape2D{ring, true};
        ground.AddComponent<Collider2D>(def);
    }

    void Step() {
        engine.Frame(0.02f);
        if (rig->Position().x > 22) rig->SetPosition({-3, 1.0f, 0});
    }
};

/// The same shape authored the other way round: reversed points with their handles swapped.
inline std::vector<BezierPoint> Clockwise(std::vector<BezierPoint> points) {
    std::reverse(points.begin(), points.end());
    for (BezierPoint& p : points) {
        const glm::vec3 incoming = p.handleType == HandleType::Mirrored ? -p.handle2 : p.handle1;
        p.handle1 = p.handle2;
        p.handle2 = incoming;
    }
    return points;
}

/// The shapes of a long level: `length` metres of rolling ground in overlapping pieces, with pits
/// and tunnels cut out.
inline void AddLevelShapes(TerrainSplineController& splines, float length) {
    const float piece = 150.0f;
    for (float x = 0; x < length; x += piece - 10.0f) {
        std::vector<BezierPoint> points;
        for (float px = 0; px <= piece; px += 10.0f) {
            const float y = 3.0f * std::sin((x + px) * 0.05f) + 1.5f * std::sin((x + px) * 0.17f);
            points.push_back(
                {{px, y, 0}, HandleType::Mirrored, {-3, 0, 0}, {3, 1.2f * std::cos((x + px) * 0.1f), 0}});
        }
        points.push_back({{piece, -15, 0}, HandleType::None, {}, {}});
        points.push_back({{0, -15, 0}, HandleType::None, {}, {}});
        splines.AddCurve({x, 0, 0}, BooleanOp::Add, Clockwise(points), true); // the kit turns it round
    }
    for (float x = 60; x < length; x += 240.0f) {
        const std::vector<BezierPoint> tunnel = {
            {{0, 0, 0}, HandleType::Mirrored, {}, {0, -1.5f, 0}},
            {{8, -2.5f, 0}, HandleType::Mirrored, {-3, 0, 0}, {3, 0, 0}},
            {{16, 0, 0}, HandleType::Mirrored, {0, -1.5f, 0}, {0, 1.5f, 0}},
            {{8, 1.5f, 0}, HandleType::Mirrored, {3, 0, 0}, {-3, 0, 0}}};
        splines.AddCurve({x, -7, 0}, BooleanOp::Subtract, tunnel, true);
    }
}

} // namespace tf::bench
