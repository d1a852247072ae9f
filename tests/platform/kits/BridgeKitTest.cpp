/*
 * Builds a sagging plank bridge over a gap in a stepped physics world, then checks its shape, its
 * strength under a bike, its sleeping and its rebuilding. A test calls Build first, because the
 * helpers that count, wake or identify planks go through the bridge pointer it sets. Settle then
 * gives a resting shape to measure against, while a riding test steps the world with a callback
 * that records the worst value of each frame. Joint gaps and plank heights are read straight from
 * the bodies, so the limits apply to the simulated chain and not to the drawn curve.
 */
#include "kits/track/BridgeKit.h"

#include "KitTestWorld.h"
#include "engine/Log.h"

#include <box2d/box2d.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

class BridgeKitTest : public ::testing::Test {
protected:
    // A calm world takes one sub-step here, which lets LastSubSteps show whether the bridge asked
    // for more.
    KitTestWorld w{{}, CalmSingleSteps()};
    HeldInput input;
    BridgeKit* bridge = nullptr;

    /// Banks on both sides of a 14 m gap, and a bridge across it sagging half a metre.
    BridgeKit& Build(const std::string& part = "", const std::string& edge = "", BridgeDef def = {}) {
        w.Ground({{-30, 0}, {0, 0}});
        w.Ground({{14, 0}, {50, 0}});
        SceneObject& object = w.engine.CreateObject("2.5D Bridge");
        BridgeKit& bridge = object.AddComponent<BridgeKit>(def);
        bridge.spline.mode2D = true;
        const std::size_t a = bridge.spline.AddPoint({0, 0, 0});
        bridge.spline.point(a).handleType = HandleType::Broken;
        // With both handles 0.7 below the ends, the middle of the curve lies at 0.75 × -0.7 =
        // -0.525, the half metre of sag.
        bridge.spline.point(a).handle2 = {4, -0.7f, 0};
        const std::size_t b = bridge.spline.AddPoint({14, 0, 0});
        bridge.spline.point(b).handleType = HandleType::Broken;
        bridge.spline.point(b).handle1 = {-4, -0.7f, 0};
        bridge.partTemplate = part;
        bridge.edgePartTemplate = edge;
        bridge.autoCreate = true;
        bridge.Recreate();
        // The local reference hides the member of the same name, hence the explicit this. Each
        // Build points the helpers at the newest bridge.
        this->bridge = &bridge;
        return bridge;
    }

    /// Worst gap between the hinge points of neighbouring planks: how far the chain is torn open.
    float WorstHingeGap(const BridgeKit&) {
        // Each revolute joint has one anchor per body, and the two coincide while the hinge is
        // closed, so their distance is the tear. The world's list also holds the joints of a bike;
        // asking for a plank as body B keeps those out.
        float worst = 0;
        for (b2Joint* j = w.world.box2d().GetJointList(); j; j = j->GetNext())
            if (j->GetType() == e_revoluteJoint && IsPlank(j->GetBodyB()))
                worst = std::max(worst, (j->GetAnchorA() - j->GetAnchorB()).Length());
        return worst;
    }

    bool IsPlank(const b2Body* body) const {
        for (Rigidbody2D* plank : bridge->Planks())
            if (&plank->body() == body) return true;
        return false;
    }

    /// Wakes the bridge, which starts asleep as drawn, and lets it swing out into its hanging shape
    /// until it sleeps again.
    void Settle() {
        // Without this the stop condition below would hold after the first frame, and the bridge
        // would be measured as drawn instead of as it hangs.
        for (Rigidbody2D* plank : bridge->Planks())
            plank->WakeUp();
        w.Seconds(10.0f, [&] { return AwakePlanks() == 0; });
        EXPECT_EQ(AwakePlanks(), 0) << "an empty bridge comes to rest";
    }

    int AwakePlanks() const {
        int awake = 0;
        for (Rigidbody2D* plank : bridge->Planks())
            awake += plank->IsAwake();
        return awake;
    }

    float Lowest(const BridgeKit& bridge) {
        // Starts at the height of the banks, so planks above them cannot raise the result over 0.
        float lowest = 0;
        for (Rigidbody2D* plank : bridge.Planks())
            lowest = std::min(lowest, plank->position().y);
        return lowest;
    }
};

TEST_F(BridgeKitTest, LaysEvenPlanksBetweenTheTwoEnds) {
    BridgeKit& bridge = Build();
    EXPECT_EQ(bridge.Planks().size(), 14u); // 14.05 m of curve in metre planks
    EXPECT_TRUE(bridge.report.ok());
    Settle();
    EXPECT_GT(Lowest(bridge), -0.9f) << "the empty bridge hangs about as drawn (0.53 m)";
    EXPECT_LT(WorstHingeGap(bridge), 0.02f);
}

TEST_F(BridgeKitTest, HoldsAStandingBikeWithoutSinking) {
    float bend[2] = {};
    // The flag doubles as the index into bend: 0 holds the dip without ropes, 1 the dip with them.
    for (bool ropes : {false, true}) {
        BridgeDef def;
        def.ropes = ropes;
        BridgeKit& bridge = Build("", "", def);
        Settle();
        const float empty = Lowest(bridge);
        // Mid-span, with the wheels at -0.55 + 0.1 = -0.45, a little above the drawn low point of
        // -0.525.
        BikeRig& rig = w.SpawnBike({7, -0.55f}, 0.1f);
        float lowest = empty; // the bike bounces on the chain: its deepest dip
        w.Seconds(4.0f, [&] {
            lowest = std::min(lowest, Lowest(bridge));
            // Never stops early: the deepest dip may come at any of the 200 steps.
            return false;
        });
        // Both heights are negative, so sinking from -0.5 to -0.9 gives a bend of 0.4.
        bend[ropes] = empty - lowest;
        EXPECT_LT(bend[ropes], 0.7f) << "the bike bends the bridge, it does not sink it; ropes " << ropes;
        EXPECT_LT(WorstHingeGap(bridge), 0.04f) << "the chain holds together; ropes " << ropes;
        EXPECT_GT(rig.Position().y, -1.0f);
        EXPECT_TRUE(rig.IsFrontGrounded() || rig.IsBackGrounded());
        // The next pass puts another bridge and bike in the same place, so these two have to go
        // first. The banks stay.
        for (SceneObject* o : {&rig.gameObject(), &bridge.gameObject()})
            w.engine.Destroy(*o);
        w.Steps(1);
    }
    EXPECT_LT(bend[1], bend[0]) << "ropes stiffen the bridge";
}

TEST_F(BridgeKitTest, CarriesABikeRiddenAcross) {
    BridgeKit& bridge = Build();
    // No Settle here: the crossing starts from a bridge that has not been woken, so the bike has
    // to do the waking.
    w.Seconds(1.0f);
    EXPECT_EQ(AwakePlanks(), 0) << "an empty bridge waits asleep";
    BikeRig& rig = w.SpawnBike({-12, 0});
    rig.useUserInput = true;
    rig.SetInputSource(&input);
    float lowest = 0, worstGap = 0;
    int awake = 0, coarseWhileAwake = 0;
    w.Seconds(10.0f, [&] {
        awake = std::max(awake, AwakePlanks());
        // Counts frames in which a plank was awake although the world took a single sub-step; one
        // such frame fails the test.
        coarseWhileAwake += AwakePlanks() > 0 && w.world.LastSubSteps() == 1;
        input.throttle = rig.bike()->Speed() < 7.0f; // a steady crossing, not a launch off the sag
        lowest = std::min(lowest, rig.Position().y);
        worstGap = std::max(worstGap, WorstHingeGap(bridge));
        // Ends 8 m beyond the far edge at 14, so the whole bike has left the planks.
        return rig.Position().x > 22;
    });
    EXPECT_GT(rig.Position().x, 22.0f);
    EXPECT_GT(lowest, -1.2f) << "the bike rides the bridge, not through it";
    EXPECT_LT(worstGap, 0.15f);
    // The maximum is taken per frame, so all planks must have been awake at the same moment, not
    // merely one after another.
    EXPECT_EQ(awake, static_cast<int>(bridge.Planks().size())) << "the bike woke the whole chain";
    EXPECT_EQ(coarseWhileAwake, 0) << "a swinging bridge asks for fine steps";
    EXPECT_TRUE(rig.IsRiderConnected());
    input.throttle = false;
    input.brake = true; // and waits on the far bank
    w.Seconds(2.0f);
    EXPECT_LT(WorstHingeGap(bridge), 0.02f) << "and the chain closes up again";
    w.Seconds(2.0f);
    EXPECT_EQ(AwakePlanks(), 0) << "and, calm again, goes back to sleep";
    EXPECT_EQ(w.world.LastSubSteps(), 1) << "asleep, it asks for nothing";
}

TEST_F(BridgeKitTest, DressesPlanksAndReportsUnknownTemplatesOnce) {
    int dressed = 0;
    // Registered before Build, because Recreate dresses the planks during that call. The count is
    // compared before the second Recreate can add to it.
    w.engine.resources().RegisterTemplate("GameItem/Plank", [&](SceneObject&) { ++dressed; });
    LogCapture log;
    BridgeKit& bridge = Build("GameItem/Plank", "GameItem/NoSuchEdge");
    bridge.report.level = "test level";
    EXPECT_EQ(dressed, static_cast<int>(bridge.Planks().size()));
    // The unknown template is wanted for two edges, yet a single error is expected.
    ASSERT_EQ(bridge.report.errors.size(), 1u);
    EXPECT_NE(bridge.report.errors.front().find("unknown template \"GameItem/NoSuchEdge\""),
              std::string::npos);
    EXPECT_TRUE(log.Contains("[BridgeKit]"));
    bridge.Recreate(); // rebuilding replaces the planks
    w.Steps(1);
    // Planks left over from the first build would push the count over the expected total, which is
    // 17 for 14 planks.
    EXPECT_EQ(bridge.gameObject().transform().childCount(),
              bridge.Planks().size() + 3); // planks, anchors, 2 edges
}

} // namespace
} // namespace tf::test
