/*
 * Runs whole races on the stepped engine of RaceHarness and checks how the level controller moves
 * between spawning, running, paused, failed and finished. Each test builds a flat level, brings
 * the race to the state it needs, then acts on the bike, the input or the controller and reads the
 * controller's public fields. Nothing advances unless the test steps frames, so a check straight
 * after a call sees that call's direct effect. The helpers look up a placed object and fake a
 * rider contact, so a crash needs no real fall.
 */
#include "RaceHarness.h"
#include "kits/bike/Bike.h"
#include "kits/terrain/TerrainMeshGenerator.h"
#include "kits/track/FinishGoal.h"
#include "physics/Collider2D.h"
#include "race/CharacterCollider.h"
#include "race/CheckPoint.h"
#include "render/Camera.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// Looks only at the direct children of the level's "Objects" node and returns the first with that
// name. Null means that the node or the name is absent, so callers assert on the result before
// using it.
tf::SceneObject* Placed(RaceHarness& h, std::string_view name) {
    tf::Transform* objects = h.race->level->transform().Find("Objects");
    for (std::size_t i = 0; objects && i < objects->childCount(); ++i)
        if (objects->GetChild(i).gameObject().name() == name) return &objects->GetChild(i).gameObject();
    return nullptr;
}

/// Reports a rider contact with the ground, as the rig does when the rider's trigger touches it.
void HitGround(RaceHarness& h) {
    // A bike must have spawned before this is called, as the rig is dereferenced unchecked. The
    // failed asserts below leave only this helper, not the calling test.
    tf::BikeRig& rig = *h.Rig();
    auto* collider = rig.gameObject().GetComponentInChildren<CharacterCollider>();
    ASSERT_NE(collider, nullptr);
    tf::Collider2D* ground =
        h.race->level->transform().Find("Terrain")->gameObject().GetComponentInChildren<tf::Collider2D>();
    ASSERT_NE(ground, nullptr);
    tf::Collider2D& trigger = *rig.TorsoBody()->gameObject().GetComponent<tf::Collider2D>();
    // The trigger handler is called directly, without a physics step, so callers can check its
    // outcome on the next line.
    collider->OnTriggerEnter(trigger, *ground);
}

TEST(LevelController, BuildsALevelWithoutBridgesOrLoopingsAndStartsTheClockLate) {
    RaceHarness h(FlatLevel());
    // The routine is started by hand because h.Start() steps on until the clock runs, which would
    // skip the held phase checked here.
    h.race->StartRoutine(h.race->StartLevel(RaceRequest::Current(h.data->player())));
    ASSERT_TRUE(h.StepUntil([&] { return h.Rig() != nullptr; }, 5));
    Level& level = *h.race->level;
    EXPECT_TRUE(level.IsLoaded() && level.IsReady());
    EXPECT_TRUE(level.BuildErrors().empty()) << level.BuildErrors().front();
    EXPECT_TRUE(level.looping2D.empty());
    EXPECT_EQ(level.transform().Find("Bridges")->childCount(), 0u);
    ASSERT_TRUE(level.StartPoint && level.FinishPoint);
    EXPECT_TRUE(level.GetCamera()->gameObject().activeInHierarchy())
        << "the camera shows once a bike is there";
    EXPECT_TRUE(level.meshGenerator->generated());

    const glm::vec3 start = level.StartPoint->position();
    EXPECT_NEAR(h.Rig()->Position().x, start.x, 1e-3f);
    EXPECT_NEAR(h.Rig()->Position().y, start.y + 1.5f, 1e-3f) << "spawned 1.5 above the start";
    EXPECT_FALSE(h.race->isStart);
    EXPECT_TRUE(h.Rig()->bike()->isBraking) << "held until the race runs";
    // At 60 frames a second this is 9 frames, short of the 12 that make 0.2 s. The 6 frames
    // stepped further down bring the total to 15, or 0.25 s, just past the wait.
    h.StepSeconds(0.15f);
    EXPECT_FALSE(h.race->isStart) << "the clock waits 0.2 s after the spawn";
    EXPECT_TRUE(h.Rig()->bike()->isBraking);
    h.StepSeconds(0.1f);
    EXPECT_TRUE(h.race->isStart);
    EXPECT_TRUE(h.Rig()->useUserInput);
    EXPECT_FALSE(h.Rig()->bike()->isBraking) << "released with the clock";
}

TEST(LevelController, CrashRevivesAboveTheLastCheckpointAndKeepsTheClock) {
    RaceHarness h(FlatLevel());
    ASSERT_TRUE(h.Start());
    tf::SceneObject* checkpoint = Placed(h, "CheckPoint");
    ASSERT_NE(checkpoint, nullptr);
    // A copy, taken before the checkpoint overwrites savePos, to show that the save position
    // really moved on.
    const glm::vec3 start = h.race->savePos;

    h.input.speedUp = true;
    ASSERT_TRUE(h.StepUntil([&] { return !checkpoint->activeSelf(); }, 10)) << "rode through the checkpoint";
    const glm::vec3 saved = h.race->savePos;
    EXPECT_GT(saved.x, start.x + 10);
    EXPECT_NEAR(saved.x, checkpoint->transform().position().x, 2.0f) << "the bike's position as it entered";
    // Riding on takes the bike away from the saved point, so a revive at the place of the crash
    // would not pass for one at the checkpoint.
    h.StepSeconds(0.5f);

    // Kept to tell the old rig from the new one. After ContinueGame the pointer is only compared,
    // not dereferenced.
    tf::BikeRig* crashed = h.Rig();
    HitGround(h);
    EXPECT_FALSE(crashed->IsRiderConnected());
    EXPECT_TRUE(h.race->isFail);
    EXPECT_EQ(h.race->failType, FAIL_TYPE::CRASH);
    EXPECT_EQ(h.data->player().failCount, 1);
    HitGround(h); // a second contact of the same rider
    EXPECT_EQ(h.data->player().failCount, 1);

    h.StepSeconds(3);
    // Read after the wait, so the later comparison covers ContinueGame alone and not what the
    // clock did behind the fail screen.
    const float clock = h.race->timeLevel;
    EXPECT_TRUE(h.race->isFail) << "level 2 waits for the fail screen's continue";
    h.race->ContinueGame();
    EXPECT_FALSE(h.race->isFail);
    ASSERT_NE(h.Rig(), nullptr);
    EXPECT_NE(h.Rig(), crashed);
    EXPECT_NEAR(h.Rig()->Position().x, saved.x, 1e-3f);
    EXPECT_NEAR(h.Rig()->Position().y, saved.y + 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(h.race->timeLevel, clock) << "a crash revive keeps the clock";
    EXPECT_FALSE(h.Rig()->bike()->isBraking) << "the revived bike rides on at once";
    h.StepSeconds(0.5f);
    EXPECT_GT(h.race->timeLevel, clock);
}

TEST(LevelController, LevelOneRevivesCrashesByItself) {
    RaceHarness h(FlatLevel(), 1);
    ASSERT_TRUE(h.Start());
    HitGround(h);
    ASSERT_TRUE(h.race->isFail);
    // No ContinueGame here: the fail state has to clear through stepping alone, unlike on level 2.
    EXPECT_TRUE(h.StepUntil([&] { return !h.race->isFail; }, 3)) << "after the banner and the hand-over";
    EXPECT_TRUE(h.Rig() && h.Rig()->IsRiderConnected());
    // No checkpoint was passed, so savePos is still the one from the start of the race. The
    // tolerance is wider than for the manual revive because frames may have moved the new bike a
    // little.
    EXPECT_NEAR(h.Rig()->Position().x, h.race->savePos.x, 0.05f);
}

TEST(LevelController, ContactsAreIgnoredWhenNotPlaying) {
    RaceHarness h(FlatLevel());
    h.race->StartRoutine(h.race->StartLevel(RaceRequest::Current(h.data->player())));
    ASSERT_TRUE(h.StepUntil([&] { return h.Rig() != nullptr; }, 5));
    // The rig exists but isStart is still false. The contact takes the rider off the bike, yet the
    // race records neither a failure nor a fail count.
    HitGround(h); // before the clock started
    EXPECT_FALSE(h.Rig()->IsRiderConnected()) << "the rider still falls off";
    EXPECT_FALSE(h.race->isFail);
    EXPECT_EQ(h.data->player().failCount, 0);

    // A second scene for the paused case, since the first rider is already off. Each harness names
    // its content folder after its own address, so the two do not share level files.
    RaceHarness p(FlatLevel());
    ASSERT_TRUE(p.Start());
    p.race->PauseGame(true);
    EXPECT_TRUE(p.Rig()->bike()->isBraking);
    EXPECT_FALSE(p.Rig()->useUserInput);
    const glm::vec3 saved = p.race->savePos;
    // Moved well away from the saved point first; otherwise a SavePoint that wrongly stored the
    // position could go unnoticed.
    p.Rig()->SetPosition(saved + glm::vec3(20, 1, 0));
    p.race->SavePoint();
    EXPECT_EQ(p.race->savePos, saved) << "checkpoints do not save while paused";
    // Raises the goal event by hand, so the test needs no ride to the finish while the bike is
    // held.
    p.race->level->FinishPoint->OnGoalReached.Raise();
    EXPECT_FALSE(p.race->isComplete);
    HitGround(p);
    EXPECT_FALSE(p.race->isFail);
    const float clock = p.race->timeLevel;
    p.StepSeconds(1);
    EXPECT_EQ(p.race->timeLevel, clock) << "the clock stands while paused";
    p.race->PauseGame(false);
    EXPECT_FALSE(p.Rig()->bike()->isBraking);
}

TEST(LevelController, CheckpointFiresOnceEvenWhenNotPlaying) {
    RaceHarness h(FlatLevel());
    ASSERT_TRUE(h.Start());
    tf::SceneObject* checkpoint = Placed(h, "CheckPoint");
    ASSERT_NE(checkpoint, nullptr);
    h.race->PauseGame(true);
    const glm::vec3 saved = h.race->savePos;
    // Carry the paused bike into the gate: the gate goes, the save position stays.
    h.Rig()->SetPosition(checkpoint->transform().position() + glm::vec3(0, 1, 0));
    // A few frames let physics notice the overlap that SetPosition created.
    h.Step(3);
    EXPECT_FALSE(checkpoint->activeSelf());
    EXPECT_EQ(h.race->savePos, saved);
    h.race->PauseGame(false);
    // Puts the bike 2 units before the gate and rides through it with the race running, so only
    // the spent gate can explain an unchanged savePos.
    h.Rig()->SetPosition(checkpoint->transform().position() + glm::vec3(-2, 1, 0));
    h.input.speedUp = true;
    h.StepSeconds(2);
    EXPECT_EQ(h.race->savePos, saved) << "a spent checkpoint does not fire again";
}

// Each time-up raises currentRevive, and the race fails once it passes MaxRevive. With 0 the first
// time-up fails at count 1; with 3 the first three pause the race and the fourth fails at count 4.
TEST(LevelController, TimeUpsOfferRevivesUntilMaxReviveIsUsed) {
    for (const int maxRevive : {0, 3}) {
        SCOPED_TRACE("MaxRevive " + std::to_string(maxRevive));
        RaceHarness h(FlatLevel(400));
        // Set before Start, so the limits hold from the first frame of the race.
        h.Remote().UseTimeUp = true;
        h.Remote().TimeUpValue = 2;
        h.Remote().TimeUpExtra = 1.5f;
        h.Remote().MaxRevive = maxRevive;
        ASSERT_TRUE(h.Start());
        for (int revive = 1; revive <= maxRevive; ++revive) {
            ASSERT_TRUE(h.StepUntil([&] { return h.race->isPause; }, 5)) << "time-up " << revive;
            EXPECT_FALSE(h.race->isFail);
            EXPECT_FALSE(h.Rig()->bike()->isBraking) << "a time-up does not brake the bike";
            EXPECT_EQ(h.race->currentRevive, revive);
            h.race->ContinueGame();
            // The limit is 2 s and the extra 1.5 s, so the clock resumes at 2 - 1.5 = 0.5.
            EXPECT_NEAR(h.race->timeLevel, 0.5f, 0.03f) << "1.5 s more before the next time-up";
        }
        ASSERT_TRUE(h.StepUntil([&] { return h.race->isFail; }, 5));
        EXPECT_EQ(h.race->failType, FAIL_TYPE::TIME_UP);
        EXPECT_EQ(h.race->currentRevive, maxRevive + 1);
    }
}

TEST(LevelController, FinishWritesTimeAndStars) {
    RaceHarness h(FlatLevel(30));
    ASSERT_TRUE(h.Start());
    h.input.speedUp = true;
    ASSERT_TRUE(h.StepUntil([&] { return h.race->isComplete; }, 30));
    EXPECT_NE(h.Rig()->inputSource(), static_cast<tf::IBikeInput*>(h.screen))
        << "the player's controls are off";
    EXPECT_TRUE(h.Rig()->inputSource()->IsBrakePressed());
    const float finish = h.race->timeLevel;
    h.StepSeconds(1);
    EXPECT_EQ(h.race->timeLevel, finish) << "the clock stops at the finish";
    // Refers to the data service's own entry, so the result written after the banner shows up
    // here. Star turning positive is the sign that it was written.
    LevelModel& level = *h.data->CurrentLevel();
    ASSERT_TRUE(h.StepUntil([&] { return level.Star > 0; }, 3)) << "after the win banner";
    EXPECT_FLOAT_EQ(level.Time, finish);
    // The expected stars come from the same rating function, so the test follows the remote
    // settings rather than a fixed number.
    EXPECT_EQ(level.Star, StarRating(finish, h.Remote(), level.BaseTime));
}

TEST(LevelController, TheFinishEndsTheRaceWithTheRiderOnTheBike) {
    // Full throttle into the finish: the bike rolls out upright and a late rider contact is no crash.
    RaceHarness h(FlatLevel(90));
    ASSERT_TRUE(h.Start());
    h.input.speedUp = true;
    ASSERT_TRUE(h.StepUntil([&] { return h.race->isComplete; }, 30));
    // Starts at the value of a fully upright bike and keeps the worst lean. For a unit up vector,
    // y is the cosine of the tilt, so 0.7 allows about 45 degrees.
    float lowestUp = 1;
    for (int i = 0; i < static_cast<int>(3.0f / RaceHarness::kFrame); ++i) {
        h.Step(1);
        lowestUp = std::min(lowestUp, h.Rig()->Up().y);
    }
    EXPECT_TRUE(h.Rig()->IsRiderConnected());
    EXPECT_GT(lowestUp, 0.7f) << "the bike stays on its wheels after the line";
    // Before the start the same contact threw the rider off; after the finish it must change
    // nothing.
    HitGround(h);
    EXPECT_TRUE(h.Rig()->IsRiderConnected()) << "no ragdoll once the race is won";
    EXPECT_FALSE(h.race->isFail);
}

TEST(RaceScene, TheSkySpansTheViewOfEveryLandscapePhone) {
    RaceHarness h(FlatLevel());
    ASSERT_TRUE(h.Start());
    tf::Camera& camera = *h.race->level->GetCamera();
    const tf::Transform& sky = *camera.transform().Find("Sky");
    const float distance = sky.localPosition.z;
    // fieldOfView is the vertical angle in degrees, so this is half the visible height at the
    // sky's distance. Multiplying by the aspect gives half the width, which makes 20:9 the most
    // demanding shape in the list.
    const float halfHeight = distance * std::tan(glm::radians(camera.fieldOfView) / 2);
    for (const float aspect : {16.0f / 9, 19.5f / 9, 20.0f / 9, 4.0f / 3}) {
        SCOPED_TRACE(aspect);
        EXPECT_GE(2.0f * sky.localScale.x, 2 * halfHeight * aspect) << "bars beside the sky";
    }
}

} // namespace
} // namespace Pellam::test
