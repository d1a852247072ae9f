/*
 * Rides a physics-driven bike rig over flat ground and checks that the visual model keeps up with
 * the bodies. The order matters: the rig is built first, DressRig adds the model to it,
 * WireRiderBones ties the rider's bones to the rig's, and only then are frames run. Positions are
 * compared in world space after landing and a short ride. A second test dresses a plain object
 * that has no rig.
 */
#include "art/BikeModelFollower.h"

#include "ArtTestSupport.h"
#include "engine/Engine.h"
#include "kits/bike/BikeBuilder.h"
#include "kits/bike/BikeInput.h"
#include "kits/bike/BikeRig.h"
#include "kits/bike/RiderBones.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

using test::ContentArt;

struct RigWorld {
    tf::Engine engine;
    // Built from the engine, so it must be declared after it; members are also destroyed in
    // reverse order, which ends the world first.
    tf::PhysicsWorld world{engine};

    RigWorld() {
        tf::SceneObject& ground = engine.CreateObject("Ground");
        tf::Collider2DDef def;
        // just under the wheels of a rig built at the origin
        def.shape = tf::ChainShape2D{{{50, -0.01f}, {-50, -0.01f}, {-50, -5}, {50, -5}}, true};
        ground.AddComponent<tf::Collider2D>(def);
    }
    // Runs whole 0.02 s frames and drops any remainder: 1.0 gives 50 frames and 0.6 gives 30.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i)
            engine.Frame(0.02f);
    }
};

struct Throttle : tf::IBikeInput {
    bool IsSpeedUpPressed() override { return true; }
    bool IsBrakePressed() override { return false; }
    bool IsRotateCWPressed() override { return false; }
    bool IsRotateCCWPressed() override { return false; }
};

float Distance(const tf::Transform& a, const tf::Transform& b) {
    return glm::distance(a.position(), b.position());
}

// A dressed rig that lands and rides keeps its model on its bodies: wheels on the wheel bodies, the
// fork on the front axle, the swingarm's end on the back axle, the rider's bones on the ragdoll.
TEST(BikeModelFollower, ModelStaysOnTheRigWhileItLandsAndRides) {
    for (std::int32_t id : {2, 3, 8}) {
        SCOPED_TRACE("bike " + std::to_string(id));
        // A new world for each bike, so no bodies or motion carry over from the previous one.
        RigWorld w;
        const BikeArt& art = ContentArt().Bike(id);
        tf::SceneObject& root = w.engine.CreateObject("Bike");
        tf::BikeRig& rig = tf::BuildBikeRig(root, RigDefFor(art, {}));
        const BikeModelParts parts = DressRig(root, ContentArt(), {id, 1, 1, 1, {1, 0, 0, 1}});
        WireRiderBones(*rig.bones(), parts.rider);
        // Lets the rig drop and settle before the throttle is applied.
        w.Seconds(1.0f);
        Throttle throttle;
        // The rig is given a pointer, so throttle must stay in scope for all the frames that
        // follow.
        rig.SetInputSource(&throttle);
        rig.useUserInput = true;
        w.Seconds(0.6f);

        tf::Transform& chassis = *root.transform().Find("Chassis");
        tf::Transform& frontBody = *root.transform().Find("FrontWheel");
        tf::Transform& backBody = *root.transform().Find("BackWheel");
        EXPECT_LT(Distance(parts.bike.frontWheel->transform(), frontBody), 1e-4f);
        EXPECT_LT(Distance(parts.bike.backWheel->transform(), backBody), 1e-4f);
        // A quaternion and its negative mean the same rotation, so the absolute dot product is
        // compared; 1 means equal orientation.
        EXPECT_NEAR(std::abs(glm::dot(parts.bike.backWheel->transform().rotation(), backBody.rotation())),
                    1.0f, 1e-4f)
            << "the wheel model turns with its body";
        EXPECT_LT(Distance(parts.bike.fork->transform(), frontBody), 1e-4f);
        // The fork takes its position from the front wheel but its rotation from the chassis, so
        // it doesn't spin with the wheel.
        EXPECT_NEAR(std::abs(glm::dot(parts.bike.fork->transform().rotation(), chassis.rotation())), 1.0f,
                    1e-4f);
        // The axle's offset from the pivot, as drawn in the art, is taken through the swingarm's
        // current transform. That gives the place where the arm's end is now, to compare with the
        // wheel body.
        const glm::vec3 armEnd =
            parts.bike.swingarm->transform().TransformPoint(glm::vec3(art.BackAxle() - art.swingarmPivot, 0));
        EXPECT_LT(glm::distance(armEnd, backBody.position()), 0.03f) << "the swingarm reaches the axle";
        EXPECT_GT(chassis.position().x, 0.3f) << "the bike rode forward";
        const tf::Transform& torso = *parts.rider.bones[static_cast<std::size_t>(tf::RiderBone::Torso)];
        // Measured in x and y only, leaving out depth.
        EXPECT_LT(glm::distance(glm::vec2(torso.position()), glm::vec2(chassis.position())), 1.0f)
            << "the rider's model rides along";
    }
}

// Without a rig, DressRig still builds the Model node but logs a message and adds no follower, so
// nothing would move the model.
TEST(BikeModelFollower, DressingSomethingThatIsNoRigLogsAndLeavesTheModelStill) {
    const ArtLibrary& art = ContentArt();
    tf::Engine engine;
    tf::SceneObject& root = engine.CreateObject("NotARig");
    tf::LogCapture log;
    DressRig(root, art, {});
    EXPECT_TRUE(log.Contains("[Art] DressRig"));
    EXPECT_FALSE(root.transform().Find("Model")->gameObject().GetComponent<BikeModelFollower>());
}

} // namespace
} // namespace Pellam
