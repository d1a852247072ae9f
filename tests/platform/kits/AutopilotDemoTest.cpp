// Headless demo: the autopilot rides a generated hill track to the finish.

#include "KitTestWorld.h"
#include "kits/bike/BikeAutopilot.h"
#include "kits/bike/TriggerReceiver.h"
#include "kits/terrain/TerrainColliderGenerator.h"
#include "kits/terrain/TerrainKit.h"
#include "kits/terrain/TerrainSplineController.h"
#include "kits/track/FinishGoal.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

/// Rolling hills with two kickers, as one Bezier shape with smooth (Catmull-Rom) handles.
std::vector<BezierPoint> HillTrack(float length) {
    auto height = [](float x) {
        float y = 2.0f * std::sin(x * 0.07f) + 0.8f * std::sin(x * 0.19f + 1.0f);
        for (float kicker : {70.0f, 140.0f}) // a ramp up, then a drop
            if (x > kicker - 8 && x < kicker) y += (x - (kicker - 8)) * 0.35f;
        return y;
    };
    std::vector<glm::vec2> top;
    for (float x = -30; x <= length; x += 4)
        top.push_back({x, height(x)});
    std::vector<BezierPoint> points = {{{top.back().x, -20, 0}, HandleType::None, {}, {}}};
    for (std::size_t i = top.size(); i-- > 0;) { // right to left: counter-clockwise with the bottom
        const glm::vec2 before = top[std::min(i + 1, top.size() - 1)], after = top[i > 0 ? i - 1 : 0];
        const glm::vec2 tangent = (after - before) / 6.0f;
        points.push_back({{top[i], 0}, HandleType::Mirrored, {}, {tangent, 0}});
    }
    points.push_back({{top.front().x, -20, 0}, HandleType::None, {}, {}});
    return points;
}

class CrashCounter : public Component, public ITriggerReceiver {
public:
    int crashes = 0;
    void OnTriggerEnter(Collider2D&, Collider2D&) override {
        ++crashes;
        gameObject().GetComponent<BikeRig>()->DisconnectRider();
    }
};

TEST(AutopilotDemo, RidesAGeneratedHillTrackToTheFinish) {
    KitTestWorld w;
    SceneObject& terrain = w.engine.CreateObject("Terrain");
    terrain.AddComponent<TerrainKit>().report.level = "demo";
    terrain.AddComponent<TerrainSplineController>().AddCurve({0, 0, 0}, BooleanOp::Add, HillTrack(200), true);
    auto& ground = terrain.AddComponent<TerrainColliderGenerator>();
    ground.layer = kGroundLayer;
    ground.Generate();

    SceneObject& finish = w.engine.CreateObject("FinishPoint");
    finish.transform().localPosition = {190, 0, 0};
    Collider2DDef gate;
    gate.shape = BoxShape2D{{1, 30}, 0};
    gate.isTrigger = true;
    finish.AddComponent<Collider2D>(gate);
    bool finished = false;
    finish.AddComponent<FinishGoal>().OnGoalReached.Add([&] { finished = true; });

    BikeRig& rig = w.SpawnBike({-20, -2.2f}, 1.5f); // 1.5 m above the track, as a race spawns it
    auto& crashes = rig.gameObject().AddComponent<CrashCounter>();
    AutopilotDef def;
    def.groundLayers = 1u << kGroundLayer;
    BikeAutopilot autopilot(rig, def);
    rig.useUserInput = true;
    rig.SetInputSource(&autopilot);
    int airSteps = 0;
    const int steps = w.Seconds(40.0f, [&] {
        airSteps += !rig.IsFrontGrounded() && !rig.IsBackGrounded();
        return finished || crashes.crashes > 0;
    });
    EXPECT_TRUE(finished) << "stopped at x = " << rig.Position().x;
    EXPECT_EQ(crashes.crashes, 0);
    EXPECT_GT(airSteps, 20) << "the kickers threw it into the air";
    EXPECT_LT(steps * 0.02f, 30.0f) << "210 m in under half a minute";
}

// From a standstill at full throttle the front lifts and, past a few degrees, the motor lifts it
// faster than gravity brings it down: the autopilot must close the throttle before that, not lean
// against it at 20 degrees when it is too late.
TEST(AutopilotDemo, StartsFromADropWithoutARunawayWheelie) {
    KitTestWorld w;
    w.Flat();
    BikeRig& rig = w.SpawnBike({0, 0}, 2.4f); // a start point 0.9 m up, the bike 1.5 m above it
    auto& crashes = rig.gameObject().AddComponent<CrashCounter>();
    AutopilotDef def;
    def.groundLayers = 1u << kGroundLayer;
    BikeAutopilot autopilot(rig, def);
    rig.useUserInput = true;
    rig.SetInputSource(&autopilot);
    float steepest = 0;
    w.Seconds(6.0f, [&] {
        steepest = std::max(steepest, rig.bike()->chassis()->angle());
        return crashes.crashes > 0;
    });
    EXPECT_EQ(crashes.crashes, 0);
    EXPECT_LT(steepest, 0.25f) << "nose-up radians";
    EXPECT_GT(rig.Position().x, 40.0f) << "and it got going";
}

} // namespace
} // namespace tf::test
