/*
 * Drops a crate and then rides a bike through a trigger gate, counting how often the goal event is
 * raised. The counter runs on through the whole test, so its expected values are 0 after the
 * crate, 1 after the bike and 2 after a reset and a second pass.
 */
#include "kits/track/FinishGoal.h"

#include "KitTestWorld.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

TEST(FinishGoal, FiresOnceForABikeAndNeverForOtherBodies) {
    KitTestWorld w;
    HeldInput input;
    w.Flat();
    SceneObject& finish = w.engine.CreateObject("FinishPoint");
    finish.transform().localPosition = {15, 2, 0};
    Collider2DDef gate;
    gate.shape = BoxShape2D{{1.0f, 4.0f}, 0};
    gate.isTrigger = true;
    finish.AddComponent<Collider2D>(gate);
    FinishGoal& goal = finish.AddComponent<FinishGoal>();
    int raised = 0;
    goal.OnGoalReached.Add([&] { ++raised; });

    SceneObject& crate = w.engine.CreateObject("Crate"); // falls through the gate: not a bike
    crate.transform().localPosition = {15, 6, 0};
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<Collider2D>();
    w.Seconds(1.0f);
    EXPECT_EQ(raised, 0);

    BikeRig& rig = w.SpawnBike({0, 0});
    rig.useUserInput = true;
    rig.SetInputSource(&input);
    input.throttle = true;
    w.Seconds(4.0f, [&] { return rig.Position().x > 25; }); // every part of the bike and rider passes
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(goal.reached());

    // The bike is put back before the gate at x = 15 with the throttle still held, so it crosses
    // again unaided.
    goal.ResetGoal();
    rig.SetPosition({5, 0.7f, 0});
    w.Seconds(4.0f, [&] { return rig.Position().x > 25; });
    EXPECT_EQ(raised, 2);
}

} // namespace
} // namespace tf::test
