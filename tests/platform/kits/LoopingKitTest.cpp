/*
 * Rides a bike at a loop made of two collider halves and checks that it goes round at speed, falls
 * back when slow and never clips the rider. Loop places the track and Rider spawns a bike with the
 * throttle held; a per-frame callback then gathers heights, angles and the half in use, because
 * the final position alone would not show how the bike got there.
 */
#include "kits/track/LoopingKit.h"

#include "KitTestWorld.h"
#include "kits/bike/TriggerReceiver.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

/// Counts the rider's head and torso touching anything: in a race, each would be a crash.
class RiderContacts : public Component, public ITriggerReceiver {
public:
    std::vector<std::string> touched;
    void OnTriggerEnter(Collider2D& trigger, Collider2D& other) override {
        // Stored as "trigger>other", so a failing test can name both sides of the contact.
        touched.push_back(trigger.gameObject().name() + ">" + other.gameObject().name());
    }
};

class LoopingKitTest : public ::testing::Test {
protected:
    KitTestWorld w;
    HeldInput input;

    LoopingKit& Loop(float x, LoopingDef def = {}) {
        SceneObject& object = w.engine.CreateObject("Looping");
        // Set before the kit is added; a later test expects the entry half to be on this layer.
        object.layer = kGroundLayer;
        LoopingKit& loop = object.AddComponent<LoopingKit>(def);
        object.transform().localPosition = {x, 0, 0}; // placed after it was made, as levels do
        return loop;
    }

    BikeRig& Rider(glm::vec2 at) {
        BikeRig& rig = w.SpawnBike(at);
        rig.useUserInput = true;
        rig.SetInputSource(&input);
        input.throttle = true;
        return rig;
    }
};

TEST_F(LoopingKitTest, BikeAtSpeedRidesRoundAndOut) {
    w.Flat(0, -80, 200);
    LoopingKit& loop = Loop(40);
    BikeRig& rig = Rider({-20, 0});
    auto& contacts = rig.gameObject().AddComponent<RiderContacts>();
    float highest = 0, turned = 0, lastAngle = 0;
    bool wentRound = false;
    w.Seconds(12.0f, [&] {
        const float angle = rig.bike()->chassis()->angle();
        // The remainder brings each change into half a turn either way, so an angle jumping from
        // 3.1 to -3.1 counts as +0.08 and not as -6.2. The sum then tells a full turn from none.
        turned += std::remainder(angle - lastAngle, 6.2831853f);
        lastAngle = angle;
        highest = std::max(highest, rig.Position().y);
        // Latched, since the bike is back on the entry half by the end.
        wentRound = wentRound || loop.OnExitHalf(*rig.bike()->chassis());
        return rig.Position().x > 60;
    });
    EXPECT_GT(rig.Position().x, 60.0f) << "out the far side";
    EXPECT_GT(highest, 5.0f) << "over the top of a 3 m loop";
    EXPECT_TRUE(wentRound);
    EXPECT_NEAR(turned, 6.2831853f, 0.8f) << "one turn, counter-clockwise";
    // The message runs only on failure, when the list has an entry, so front() has something to
    // return.
    EXPECT_TRUE(contacts.touched.empty())
        << "the rider passed the exit half on the way in: " << contacts.touched.front();
    // Measured to the nearest whole turn, because the chassis angle may have kept the turn of the
    // loop.
    EXPECT_LT(std::abs(std::remainder(rig.bike()->chassis()->angle(), 6.2831853f)), 0.5f) << "upright after";
    w.Seconds(1.0f);
    EXPECT_FALSE(loop.OnExitHalf(*rig.bike()->chassis())) << "back on the entry half once clear of the loop";
}

TEST_F(LoopingKitTest, TooSlowDropsOffTheWallAndStaysInside) {
    w.Flat(0, -80, 200);
    Loop(10);
    BikeRig& rig = Rider({0, 0});
    float highest = 0, farthest = 0;
    w.Seconds(6.0f, [&] {
        input.throttle =
            rig.bike()->Speed() < 4.0f; // too slow to stay on the wall over the top (about 5 m/s)
        // The loop's near side is at 10 - 3 = 7. Leaving out the approach keeps the starting
        // distance of 10 from counting as an escape.
        if (rig.Position().x > 7) farthest = std::max(farthest, std::abs(rig.Position().x - 10));
        highest = std::max(highest, rig.Position().y);
        return false;
    });
    EXPECT_GT(highest, 2.0f) << "it climbed the wall";
    EXPECT_LT(highest, 5.0f) << "but fell before the top";
    // The radius of 3 plus half a metre of slack.
    EXPECT_LT(farthest, 3.5f) << "and never went through the track";
}

TEST_F(LoopingKitTest, BuildsTwoHalvesAndAMesh) {
    LoopingKit& loop = Loop(0);
    // Asserted, not expected: the lines below dereference both halves.
    ASSERT_NE(loop.entryHalf(), nullptr);
    ASSERT_NE(loop.exitHalf(), nullptr);
    EXPECT_TRUE(loop.entryHalf()->HasFixtures());
    EXPECT_TRUE(loop.exitHalf()->HasFixtures());
    EXPECT_EQ(loop.entryHalf()->gameObject().layer, kGroundLayer);
    EXPECT_EQ(loop.mesh().parts.size(), 2u);
    w.Steps(1);
    // The object stands at height 0, so a centre one radius up puts the bottom of the loop on the
    // ground.
    EXPECT_NEAR(loop.Center().y, loop.def().radius, 1e-4f);
}

} // namespace
} // namespace tf::test
