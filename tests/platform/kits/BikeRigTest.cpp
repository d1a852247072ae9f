#include "KitTestWorld.h"
#include "kits/TriggerReceiver.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <numbers>

namespace tf::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class BikeRigTest : public ::testing::Test {
protected:
    KitTestWorld w;
    HeldInput input;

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
    w.Seconds(3.0f);
    const glm::vec3 settled = rig.Position();
    const float angle = bike.chassis()->angle();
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
    for (bool front : {true, false}) {
        EXPECT_NEAR(bike.SpringCompression(front), sag, 0.012f) << (front ? "front" : "back");
        EXPECT_GT(bike.SpringStiffness(front), 5000.0f);
    }
}

TEST_F(BikeRigTest, PollsItsInputEveryStepOnlyWhileUserInputIsOn) {
    w.Flat();
    BikeRig& rig = Ride(w.SpawnBike({0, 0}));
    w.Steps(10);
    EXPECT_EQ(input.polls, 10);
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
        worstTilt = std::max(worstTilt, std::abs(rig.bike()->chassis()->angle()));
        return rig.Position().x > 40;
    });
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
    EXPECT_GT(chassis.angle() - start, 2 * kPi) << "a full turn backwards in 1.3 s of air";
    EXPECT_LE(chassis.angularVelocity(), rig.bike()->def().leanRateAir + 0.1f);
    input.ccw = false;
    input.cw = true; // and it can be stopped
    w.Seconds(1.0f);
    EXPECT_LT(chassis.angularVelocity(), 0.0f);
    EXPECT_TRUE(rig.IsRiderConnected());
}

/// Records rider contacts and throws the rider off on the first, as the race does.
class CrashReceiver : public Component, public ITriggerReceiver {
public:
    std::vector<std::string> hits;
    void OnTriggerEnter(Collider2D& trigger, Collider2D& other) override {
        hits.push_back(trigger.gameObject().name() + ">" + other.gameObject().name());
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
    ASSERT_FALSE(receiver.hits.empty());
    EXPECT_EQ(receiver.hits.front(), "Head>Bar");
    w.Seconds(1.5f);
    EXPECT_GT(rig.Position().x - rig.TorsoBody()->position().x, 2.0f)
        << "the bike rides on without its rider";
}

TEST_F(BikeRigTest, BrakingFlagHoldsTheBikeOnASlope) {
    w.Ground({{-30, -8}, {30, 8}}); // about 15 degrees
    for (bool braking : {true, false}) {
        BikeRig& rig = w.SpawnBike({0, 0});
        rig.bike()->isBraking = braking;
        w.Seconds(1.0f);
        const float x = rig.Position().x;
        w.Seconds(2.0f);
        if (braking)
            EXPECT_NEAR(rig.Position().x, x, 0.05f);
        else
            EXPECT_LT(rig.Position().x, x - 1.0f);
        w.engine.Destroy(rig.gameObject());
        w.Steps(1);
    }
}

} // namespace
} // namespace tf::test
