/*
 * Tests the rules of a race as plain state, without a scene: the star rating, the clock with its
 * time limit and revives, and the events that end a run. StepClock advances the time while the
 * race is playing and reports when the limit is reached; Continue then decides from the fail type
 * how the run goes on. A time-up with revives left pauses the race, and one beyond them fails it,
 * so a test has to call Continue before the clock will move again.
 */
#include "race/rules/RaceState.h"

#include "data/records/RemoteConfig.h"
#include "race/rules/StarRating.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

constexpr float kStep = 0.02f;

RaceState Playing() {
    RaceState state;
    state.isStart = true;
    return state;
}

RemoteConfig TimeLimit(float value, float extra, int maxRevive) {
    RemoteConfig remote;
    remote.UseTimeUp = true;
    remote.TimeUpValue = value;
    remote.TimeUpExtra = extra;
    remote.MaxRevive = maxRevive;
    return remote;
}

/// Steps until the clock reports something other than None (at most `limit` steps).
RaceState::ClockEvent RunUntilEvent(RaceState& state, const RemoteConfig& remote, int limit = 100000) {
    // The default limit is 2000 s of race time. It also ends the loop for a clock that stands
    // still, where None is the expected answer.
    for (int i = 0; i < limit; ++i)
        if (const auto event = state.StepClock(kStep, remote); event != RaceState::ClockEvent::None)
            return event;
    return RaceState::ClockEvent::None;
}

// A boundary time still earns the better rating: 45 s gives three stars and 45.01 s two. With a
// time limit the bounds are 15 and 20 s for a limit of 30. Negative times are rated too, since a
// revive takes seconds off the clock and can bring it below zero.
TEST(StarRating, Thresholds) {
    RemoteConfig par; // no time limit: against BaseTime 40
    RemoteConfig limit = TimeLimit(30, 30, 3);
    struct Case {
        const RemoteConfig* remote;
        float time;
        int stars;
    } cases[] = {
        {&par, 0.0f, 3},    {&par, 45.0f, 3},    {&par, 45.01f, 2},  {&par, 60.0f, 2},
        {&par, 60.01f, 1},  {&par, 500.0f, 1},   {&limit, 15.0f, 3}, {&limit, 15.01f, 2},
        {&limit, 20.0f, 2}, {&limit, 20.01f, 1}, {&limit, -5.0f, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarRating(c.time, *c.remote, 40), c.stars)
            << "t=" << c.time << " timeUp=" << c.remote->UseTimeUp;
}

TEST(RaceClock, RunsOnlyWhilePlaying) {
    const RemoteConfig remote;
    RaceState state;
    state.StepClock(kStep, remote);
    EXPECT_EQ(state.timeLevel, 0.0f) << "not started";
    state = Playing();
    state.StepClock(kStep, remote);
    EXPECT_FLOAT_EQ(state.timeLevel, kStep);
    // Sets one flag at a time through a pointer to member, which shows that each of the three
    // stops the clock alone.
    for (bool RaceState::*flag : {&RaceState::isPause, &RaceState::isFail, &RaceState::isComplete}) {
        RaceState stopped = Playing();
        stopped.*flag = true;
        stopped.StepClock(kStep, remote);
        EXPECT_EQ(stopped.timeLevel, 0.0f);
    }
}

TEST(RaceClock, WithoutTimeLimitNeverTimesUp) {
    RaceState state = Playing();
    EXPECT_EQ(RunUntilEvent(state, RemoteConfig{}, 10000), RaceState::ClockEvent::None);
    // 10000 steps of 0.02 s make 200 s. The tolerance takes up the rounding that adds up over so
    // many float sums.
    EXPECT_NEAR(state.timeLevel, 200.0f, 0.05f);
    EXPECT_EQ(state.currentRevive, 0);
}

TEST(RaceClock, TimeUpFiresOnTheStepThatReachesTheLimit) {
    const RemoteConfig remote = TimeLimit(30, 30, 3);
    RaceState state = Playing();
    // This step ends at 29.98 s, just short of the limit. The clock is then set by hand again, so
    // that the next step does not depend on the sum of this one.
    state.timeLevel = 30.0f - 2 * kStep;
    EXPECT_EQ(state.StepClock(kStep, remote), RaceState::ClockEvent::None);
    state.timeLevel = 30.0f - kStep; // this step lands exactly on the limit
    EXPECT_EQ(state.StepClock(kStep, remote), RaceState::ClockEvent::TimeUp);
    // With a revive left, a time-up is a pause and not a fail. The fail type is set all the same,
    // because Continue goes by it.
    EXPECT_TRUE(state.isPause);
    EXPECT_FALSE(state.isFail);
    EXPECT_EQ(state.failType, FAIL_TYPE::TIME_UP);
    EXPECT_EQ(state.currentRevive, 1);
}

TEST(RaceClock, RevivesAreBoundedByMaxRevive) {
    // With 0 the first time-up already fails the run; with 3 there are three continues and the
    // fourth time-up fails it.
    for (const int maxRevive : {0, 3}) {
        const RemoteConfig remote = TimeLimit(30, 30, maxRevive);
        RaceState state = Playing();
        for (int revive = 1; revive <= maxRevive; ++revive) {
            ASSERT_EQ(RunUntilEvent(state, remote), RaceState::ClockEvent::TimeUp) << "time-up " << revive;
            EXPECT_EQ(state.currentRevive, revive);
            // The time-up left the race paused, so without this call the next RunUntilEvent would
            // get None from a standing clock.
            EXPECT_EQ(state.Continue(remote), RaceState::ContinueAction::Resume);
            EXPECT_TRUE(state.IsPlay());
        }
        EXPECT_EQ(RunUntilEvent(state, remote), RaceState::ClockEvent::Failed) << "MaxRevive " << maxRevive;
        EXPECT_TRUE(state.isFail);
        EXPECT_FALSE(state.isPause);
        // The time-up that fails the run is counted as well, which takes the counter one past the
        // maximum.
        EXPECT_EQ(state.currentRevive, maxRevive + 1);
        EXPECT_EQ(RunUntilEvent(state, remote, 100), RaceState::ClockEvent::None)
            << "failed runs stay stopped";
    }
}

TEST(RaceClock, TimeUpReviveGivesTheExtraSeconds) {
    const RemoteConfig remote = TimeLimit(30, 30, 3);
    RaceState state = Playing();
    ASSERT_EQ(RunUntilEvent(state, remote), RaceState::ClockEvent::TimeUp);
    const float atTimeUp = state.timeLevel;
    EXPECT_NEAR(atTimeUp, 30.0f, kStep);
    state.Continue(remote);
    // The extra seconds are taken off the elapsed time and the limit stays where it is, so about
    // 30 s goes back to about 0.
    EXPECT_NEAR(state.timeLevel, atTimeUp - 30.0f, 1e-4f);
    int steps = 0;
    // The step that reports the time-up ends the loop uncounted, hence the + 1 below: about 1500
    // steps of 0.02 s.
    while (state.StepClock(kStep, remote) == RaceState::ClockEvent::None)
        ++steps;
    EXPECT_NEAR((steps + 1) * kStep, 30.0f, 2 * kStep) << "the next time-up comes about 30 s later";
}

TEST(RaceEvents, FirstEventEndsPlayingAndTheRestAreIgnored) {
    RaceState crashed = Playing();
    // Crash and ReachGoal return whether the event was accepted. The first one ends playing, so a
    // bike that crosses the goal after a crash does not win.
    EXPECT_TRUE(crashed.Crash());
    EXPECT_EQ(crashed.failType, FAIL_TYPE::CRASH);
    EXPECT_FALSE(crashed.ReachGoal());
    EXPECT_FALSE(crashed.Crash());
    EXPECT_FALSE(crashed.isComplete);

    RaceState finished = Playing();
    EXPECT_TRUE(finished.ReachGoal());
    EXPECT_FALSE(finished.Crash());
    EXPECT_FALSE(finished.isFail);

    RaceState paused = Playing();
    paused.isPause = true; // time-up or pause screen open
    EXPECT_FALSE(paused.Crash());
    EXPECT_FALSE(paused.isFail);

    RaceState loading;
    EXPECT_FALSE(loading.Crash());
    EXPECT_FALSE(loading.ReachGoal());
}

TEST(RaceEvents, ContinueByFailType) {
    const RemoteConfig remote = TimeLimit(30, 12, 3);
    RaceState crash = Playing();
    // The extra time is 12 s here, so a clock wrongly treated as after a time-up would show 5
    // instead of 17.
    crash.timeLevel = 17;
    crash.Crash();
    EXPECT_EQ(crash.Continue(remote), RaceState::ContinueAction::Respawn);
    EXPECT_TRUE(crash.IsPlay());
    EXPECT_EQ(crash.timeLevel, 17.0f) << "a crash revive keeps the clock";

    // These fail types have no way to continue: the call answers None and leaves the run failed.
    for (const FAIL_TYPE other : {FAIL_TYPE::LAZE, FAIL_TYPE::BOMB}) {
        RaceState state = Playing();
        state.isFail = true;
        state.failType = other;
        EXPECT_EQ(state.Continue(remote), RaceState::ContinueAction::None);
        EXPECT_TRUE(state.isFail);
    }
}

TEST(RaceEvents, ResetKeepsTheFailType) {
    RaceState state = Playing();
    state.timeLevel = 12;
    state.currentRevive = 2;
    state.failType = FAIL_TYPE::TIME_UP;
    // Each flag starts out true, so one that the reset forgot would show.
    state.isFail = state.isPause = state.isComplete = true;
    state.ResetRace();
    EXPECT_EQ(state.timeLevel, 0.0f);
    EXPECT_EQ(state.currentRevive, 0);
    EXPECT_FALSE(state.isStart || state.isFail || state.isPause || state.isComplete);
    EXPECT_EQ(state.failType, FAIL_TYPE::TIME_UP);
}

} // namespace
} // namespace Pellam
