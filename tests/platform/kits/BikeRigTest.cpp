/*
 * Rides a simulated bike and its ragdoll rider through a physics world to check suspension,
 * driving, air control, crashes and the rider model. A test lays ground if it needs some, spawns
 * the bike, advances the world with Steps or Seconds and then reads the rig. Where it drives, Ride
 * connects the shared held input, whose flags the test changes between runs. A callback passed to
 * Seconds samples the state after a step and ends the run early by returning true.
 */
#include "KitTestWorld.h"
#include "kits/bike/RiderBones.h"
#include "kits/bike/TriggerReceiver.h"

#include <box2d/box2d.h>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <numbers>

namespace tf::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class BikeRigTest : public ::testing::Test {
protected:
    KitTestWorld w;
    HeldInput input;

    // Both settings are needed: a rig with a source but without useUserInput does not poll it.
    // Returning the rig lets a spawn be wrapped in one expression.
    BikeRig& Ride(BikeRig& rig) {
        rig.useUserInput = true;
        rig.SetInputSource(&input);
        return rig;
    }
};

TEST_F(BikeRigTest, StandsStillOnFlatGroundWithSettledSprings) {
    w.Flat();
    BikeRig& rig = w.SpawnBike({0, 0});
    Bike& bike = *rig.bike();
    // The springs need time to come to rest before the reference pose is taken.
    w.Seconds(3.0f);
    const glm::vec3 settled = rig.Position();
    const float angle = bike.chassis()->angle();
    // Keeps the largest deviation over two seconds, since a single reading at the end could catch
    // a swinging bike just as it passes its resting place.
    float worstJitter = 0;
    for (int i = 0; i < 100; ++i) {
        w.Steps(1);
        worstJitter = std::max(worstJitter, glm::distance(rig.Position(), settled));
    }
    EXPECT_LT(worstJitter, 0.002f);
    EXPECT_LT(std::abs(rig.Position().x), 0.05f) << "settling (the raked fork) moves it only a little";
    EXPECT_NEAR(bike.chassis()->angle(), angle, 0.002f);
    EXPECT_TRUE(rig.IsFrontGrounded());
    EXPECT_TRUE(rig.IsBackGrounded());
    EXPECT_TRUE(rig.IsRiderConnected());
    // Springs tuned to the carried weight sink by g / (2πf)² (2.8 cm at 3 Hz), inside the bump stops.
    const float sag = 9.81f / std::pow(2 * kPi * bike.def().suspensionFrequency, 2.0f);
    // Both ends are held to the same sag, as each spring is tuned to the weight it carries.
    for (bool front : {true, false}) {
        EXPECT_NEAR(bike.SpringCompression(front), sag, 0.012f) << (front ? "front" : "back");
        EXPECT_GT(bike.SpringStiffness(front), 5000.0f);
    }
}

// Builds its own world with the calm single steps switched on, which the fixture's world does not
// have.
TEST(BikeStepsTest, FineStepsFromNearTheGroundUntilTheBikeRollsCalmly) {
    KitTestWorld w({}, CalmSingleSteps());
    w.Flat();
    BikeRig& rig = w.SpawnBike({0, 0}, 6.0f);
    std::vector<int> subSteps;
    int touchdown = -1;
    w.Seconds(3.0f, [&] {
        // One entry per step, so an index into this list is a step number and can be compared with
        // the touchdown.
        subSteps.push_back(w.world.LastSubSteps());
        // Remembers the first step on which either wheel has contact. The entry for that step has
        // just been added, so its index is the size less one.
        if (touchdown < 0 && (rig.IsFrontGrounded() || rig.IsBackGrounded()))
            touchdown = static_cast<int>(subSteps.size()) - 1;
        return false;
    });
    // Has to stop the test: without a touchdown the index stays -1 and the lookups below would
    // leave the vector. A late touchdown also makes sure that step 2 was still in the air.
    ASSERT_GT(touchdown, 10) << "a 6 m drop";
    EXPECT_EQ(subSteps[2], 1) << "high in the air nothing is near: one step";
    EXPECT_EQ(subSteps[touchdown - 1], 2) << "the ground was near before the wheels met it";
    EXPECT_EQ(subSteps[touchdown], 2);
    EXPECT_EQ(subSteps[touchdown + 1], 2) << "the springs take the landing in fine steps";
    EXPECT_EQ(subSteps.back(), 1) << "standing calmly again";
    EXPECT_TRUE(rig.IsRiderConnected());
}

TEST_F(BikeRigTest, PollsItsInputEveryStepOnlyWhileUserInputIsOn) {
    w.Flat();
    BikeRig& rig = Ride(w.SpawnBike({0, 0}));
    w.Steps(10);
    EXPECT_EQ(input.polls, 10);
    // The source stays connected; the flag alone has to stop the polling, so the count remains at
    // 10 through five more steps.
    rig.useUserInput = false;
    w.Steps(5);
    EXPECT_EQ(input.polls, 10);
}

TEST_F(BikeRigTest, ClimbsAModerateHillAtThrottle) {
    // 12 m flat, a 15 degree climb of 5.4 m over 20 m, and a plateau.
    w.Ground({{-20, 0}, {12, 0}, {32, 5.36f}, {60, 5.36f}});
    BikeRig& rig = Ride(w.SpawnBike({0, 0}));
    input.throttle = true;
    float worstTilt = 0;
    const int steps = w.Seconds(12.0f, [&] {
        // The maximum is kept because a bike that looped over and landed on its wheels would look
        // level at the end. The limit of 1 radian, about 57 degrees, leaves room for the 15 degree
        // climb.
        worstTilt = std::max(worstTilt, std::abs(rig.bike()->chassis()->angle()));
        return rig.Position().x > 40;
    });
    // 12 seconds are 600 steps of 0.02 s, so a smaller count means that the callback ended the run
    // at x = 40 and not the clock.
    EXPECT_LT(steps, 600) << "reached x = " << rig.Position().x;
    EXPECT_GT(rig.Position().y, 5.0f);
    EXPECT_TRUE(rig.IsRiderConnected());
    EXPECT_LT(worstTilt, 1.0f) << "no loop-over";
    EXPECT_LE(rig.bike()->Speed(), rig.bike()->maxSpeed() + 0.5f);
}

TEST_F(BikeRigTest, BackFlipsInTheAirWithLean) {
    BikeRig& rig = Ride(w.SpawnBike({0, 40}));
    Rigidbody2D& chassis = *rig.bike()->chassis();
    w.Steps(1);
    const float start = chassis.angle();
    input.ccw = true;
    w.Seconds(1.3f);
    // Body angles in Box2D keep counting past a full turn, so the difference can exceed 2π and
    // needs no unwrapping.
    EXPECT_GT(chassis.angle() - start, 2 * kPi) << "a full turn backwards in 1.3 s of air";
    EXPECT_LE(chassis.angularVelocity(), rig.bike()->def().leanRateAir + 0.1f);
    input.ccw = false;
    input.cw = true; // and it can be stopped
    w.Seconds(1.0f);
    // Counter-clockwise is positive. A negative rate shows that the opposite lean has not just
    // slowed the spin but reversed it.
    EXPECT_LT(chassis.angularVelocity(), 0.0f);
    EXPECT_TRUE(rig.IsRiderConnected());
}

/// Records rider contacts and throws the rider off on the first, as the race does.
class CrashReceiver : public Component, public ITriggerReceiver {
public:
    // Entries read "trigger>other" in order of contact, so the first one tells which body part was
    // hit and by what.
    std::vector<std::string> hits;
    void OnTriggerEnter(Collider2D& trigger, Collider2D& other) override {
        hits.push_back(trigger.gameObject().name() + ">" + other.gameObject().name());
        // Runs on each contact, also when the rider is already off. The receiver has to sit on the
        // rig's own object, where it looks for the BikeRig.
        gameObject().GetComponent<BikeRig>()->DisconnectRider();
    }
};

TEST_F(BikeRigTest, HeadHitThrowsTheRiderOff) {
    w.Flat();
    SceneObject& bar = w.engine.CreateObject("Bar"); // a beam at head height the bike fits under
    bar.transform().localPosition = {12, 2.2f, 0};
    Collider2DDef beam;
    beam.shape = BoxShape2D{{1.0f, 1.0f}, 0};
    bar.AddComponent<Collider2D>(beam);
    BikeRig& rig = Ride(w.SpawnBike({0, 0}));
    auto& receiver = rig.gameObject().AddComponent<CrashReceiver>();
    input.throttle = true;
    w.Seconds(4.0f, [&] { return !rig.IsRiderConnected(); });
    // Guards the front() below, which must not be called on an empty list.
    ASSERT_FALSE(receiver.hits.empty());
    EXPECT_EQ(receiver.hits.front(), "Head>Bar");
    w.Seconds(1.5f);
    // The thrown rider stays behind while the bike rolls on, so the gap between the two shows that
    // they really came apart.
    EXPECT_GT(rig.Position().x - rig.TorsoBody()->position().x, 2.0f)
        << "the bike rides on without its rider";
}

TEST_F(BikeRigTest, BrakingFlagHoldsTheBikeOnASlope) {
    w.Ground({{-30, -8}, {30, 8}}); // about 15 degrees
    // The run without brakes is the control: it has to roll back by over a metre, or standing
    // still with brakes would prove nothing about them.
    for (bool braking : {true, false}) {
        BikeRig& rig = w.SpawnBike({0, 0});
        rig.bike()->isBraking = braking;
        // Lets the bike drop onto its springs first, so that settling is not counted as rolling.
        w.Seconds(1.0f);
        const float x = rig.Position().x;
        w.Seconds(2.0f);
        if (braking)
            EXPECT_NEAR(rig.Position().x, x, 0.05f);
        else
            EXPECT_LT(rig.Position().x, x - 1.0f);
        // The old bike has to be gone before the next round spawns another in the same place.
        w.engine.Destroy(rig.gameObject());
        w.Steps(1);
    }
}

TEST_F(BikeRigTest, GroundNormalsFaceTheWheelsOnTheSurfaceTheyTouch) {
    w.Ground({{-30, -8}, {30, 8}});
    BikeRig& rig = w.SpawnBike({0, 0}, 0.6f);
    Bike& bike = *rig.bike();
    EXPECT_FALSE(bike.GroundNormal(true) || bike.GroundNormal(false)) << "in the air";
    bike.isBraking = true;
    w.Seconds(1.5f);
    // The ground rises 16 over 60, about 0.26 radians or 15 degrees.
    const float slope = std::atan2(16.0f, 60.0f);
    for (bool front : {true, false}) {
        const auto normal = bike.GroundNormal(front);
        ASSERT_TRUE(normal) << (front ? "front" : "back");
        // On ground rising to the right the normal leans left, as (-sin, cos) of the slope.
        // Negating x gives the slope back, and a normal pointing into the ground would miss it by
        // half a turn.
        EXPECT_NEAR(std::atan2(-normal->x, normal->y), slope, 0.02f);
        EXPECT_NEAR(glm::length(*normal), 1.0f, 1e-4f);
    }
}

TEST_F(BikeRigTest, DisconnectAskedInsideTheStepWaitsUntilAfterIt) {
    SceneObject& pad = w.engine.CreateObject("Pad");
    Collider2DDef def;
    def.shape = BoxShape2D{{10, 1}, 0};
    def.offset = {0, -0.5f};
    Collider2D& ground = pad.AddComponent<Collider2D>(def);
    BikeRig& rig = w.SpawnBike({0, 0}, 0.3f);
    w.Steps(1);
    // Counted while the rider is still attached, as the base for the comparison at the end.
    const int joints = w.world.box2d().GetJointCount();
    int calls = 0;
    // Box2D is locked while it calls this and cannot destroy joints then, so the rig has to put
    // the request off until the step is over.
    ground.contactFilter = [&](const Collider2D&, const Collider2D&) {
        EXPECT_TRUE(w.world.IsStepping());
        rig.DisconnectRider(); // from inside Box2D's pre-solve
        ++calls;
        return true;
    };
    w.Steps(1, [&] { return calls > 0; });
    // Goes on for at most 50 steps and stops at the first contact, so the joints are counted right
    // after the step in which the rider was asked to let go.
    for (int i = 0; i < 50 && calls == 0; ++i)
        w.Steps(1);
    ASSERT_GT(calls, 0);
    EXPECT_FALSE(rig.IsRiderConnected());
    // Five joints: one for the seat, two for the hands and two for the feet.
    EXPECT_EQ(w.world.box2d().GetJointCount(), joints - 5) << "seat, hands and feet let go after the step";
}

TEST_F(BikeRigTest, TorsoInterpolatesForTheCamera) {
    BikeRig& rig = w.SpawnBike({0, 10});
    ASSERT_NE(rig.TorsoBody(), nullptr);
    EXPECT_EQ(rig.TorsoBody()->interpolation(), RigidbodyInterpolation2D::Interpolate);
    EXPECT_EQ(rig.TorsoBody()->gameObject().name(), "Torso");
}

/// A rider model: ten nodes under the rig, each turned a little.
std::vector<Transform*> RiderModel(BikeRig& rig, float tilt) {
    std::vector<Transform*> bones;
    for (std::size_t i = 0; i < kRiderBoneCount; ++i) {
        SceneObject& node = rig.engine().CreateObject("Bone", &rig.gameObject());
        // Each node sits 5 cm beside its body and at depth 0.1. Subtracting the rig's position
        // gives the local one as long as the rig itself is neither turned nor scaled.
        node.transform().localPosition =
            glm::vec3(rig.BoneBody(static_cast<RiderBone>(i))->position(), 0.1f) + glm::vec3(0.05f, 0, 0) -
            rig.transform().position();
        // The turn grows with the index: the head, bone 0, stays straight, and the torso, bone 1,
        // gets exactly `tilt`.
        node.transform().SetLocalEulerAngles({0, 0, tilt * static_cast<float>(i)});
        bones.push_back(&node.transform());
    }
    return bones;
}

// The fields must be listed in the order of RiderBone, because nodes[i] was placed at body i;
// swapping two would tie a node to the wrong body. `nodes` needs an entry for each bone.
void Mount(RiderBones& bones, const std::vector<Transform*>& nodes) {
    Transform** fields[] = {&bones.HeadBone,          &bones.TorsoBone,         &bones.RightUpperArmBone,
                            &bones.RightLowerArmBone, &bones.RightUpperLegBone, &bones.RightLowerLegBone,
                            &bones.LeftUpperArmBone,  &bones.LeftLowerArmBone,  &bones.LeftUpperLegBone,
                            &bones.LeftLowerLegBone};
    for (std::size_t i = 0; i < kRiderBoneCount; ++i)
        *fields[i] = nodes[i];
}

// Radians, wrapped to one turn. Differences of such angles therefore go through std::remainder
// before they are compared.
float AngleZ(const Transform& t) {
    return glm::eulerAngles(t.rotation()).z;
}

TEST_F(BikeRigTest, RiderModelFollowsTheRagdollFromItsRestPose) {
    BikeRig& rig = Ride(w.SpawnBike({0, 30}));
    RiderBones& bones = *rig.bones();
    w.Steps(1);
    const std::vector<Transform*> model = RiderModel(rig, 5.0f);
    Mount(bones, model);
    // Comes after Mount, as the rest pose is recorded from the mounted nodes. The torso angle is
    // read before the next step so that both describe the same moment.
    bones.memorize();
    const float torsoRest = AngleZ(rig.TorsoBody()->transform());
    const glm::vec3 headRest = model[0]->position();
    w.Steps(5);
    EXPECT_EQ(model[0]->position(), headRest) << "nothing moves before boneLoaded";
    bones.boneLoaded = true;
    input.ccw = true;
    w.Seconds(0.3f);
    const float turn = rig.TorsoBody()->angle();
    // Without a clear turn, a model that did not follow the bodies could pass the checks below.
    ASSERT_GT(turn, 0.5f);
    for (std::size_t i = 0; i < kRiderBoneCount; ++i) {
        Rigidbody2D& body = *rig.BoneBody(static_cast<RiderBone>(i));
        // The node keeps its offset from its body as drawn (interpolated), and its depth.
        const glm::vec2 drawn(body.transform().position());
        // The offset turns with its body, so its length is checked and not its coordinates.
        EXPECT_NEAR(glm::distance(glm::vec2(model[i]->position()), drawn), 0.05f, 0.002f) << i;
        EXPECT_NEAR(model[i]->position().z, 0.1f, 1e-4f);
    }
    // The torso node (rest angle 5 degrees) turned as far as its body did since memorize.
    auto expectedTorso = [&] {
        // A lambda, so that the later call after another step uses the torso's angle of that
        // moment.
        return glm::radians(5.0f) + AngleZ(rig.TorsoBody()->transform()) - torsoRest;
    };
    // Folds the difference into -π to π, so that 359 degrees and -1 degree count as equal.
    EXPECT_NEAR(std::remainder(AngleZ(*model[1]) - expectedTorso(), 2 * kPi), 0.0f, 0.01f);

    // A rider swapped in without memorize takes the recorded rest pose, not its own -20 degrees.
    const std::vector<Transform*> swapped = RiderModel(rig, -20.0f);
    Mount(bones, swapped);
    w.Steps(1);
    // Had the new node's own -20 degrees been used as its rest angle, the result would be 25
    // degrees off, about 0.44 radians and far outside the tolerance.
    EXPECT_NEAR(std::remainder(AngleZ(*swapped[1]) - expectedTorso(), 2 * kPi), 0.0f, 0.01f);
}

} // namespace
} // namespace tf::test
