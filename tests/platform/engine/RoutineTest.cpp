/*
 * Runs coroutines on a whole Engine in fixed steps and checks the exact frame in which each one
 * resumes or stops. StartRoutine runs a body up to its first wait, and later calls to Frame carry
 * it on. The routines report through counters and vectors that belong to the test and are passed
 * by reference, so these must stay alive while frames still run.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

constexpr float kFrame = 0.1f; // long frames keep the arithmetic readable

class Host : public Component {};

// The coroutine keeps its own copies of seconds and unscaled, while marks still refers to the
// caller's variable.
Routine WaitThenMark(float seconds, bool unscaled, int& marks) {
    if (unscaled)
        co_await WaitRealSeconds{seconds};
    else
        co_await WaitSeconds{seconds};
    ++marks;
}

Routine Inner(std::vector<std::string>& steps) {
    steps.push_back("inner start");
    co_await NextFrame{};
    steps.push_back("inner end");
}

Routine Outer(std::vector<std::string>& steps) {
    steps.push_back("outer start");
    co_await Inner(steps);
    steps.push_back("outer end");
}

Routine CountFrames(int& frames) {
    // Never finishes by itself, so the count stops rising only when something stops the routine.
    for (;;) {
        co_await NextFrame{};
        ++frames;
    }
}

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Frame(kFrame);
    }
};

// One row for a 0.3 s wait in 0.1 s frames. At scale 1 it takes 3 frames, at 0.5 each frame adds
// only 0.05 s and it takes 6, and at 0 a scaled wait never ends. Real waits take 3 frames at
// either scale.
struct WaitCase {
    float timeScale;
    bool unscaled;
    int framesToFinish; // -1: never within the run
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ScaledWaitsFollowTimeScaleAndRealWaitsIgnoreIt) {
    const WaitCase c = GetParam();
    engine.SetTimeScale(c.timeScale);
    int marks = 0;
    host.StartRoutine(WaitThenMark(0.3f, c.unscaled, marks));
    // Checking after every frame catches a wait that ends too early as well as one that ends too
    // late. Eight frames go past the longest finite case, which is 6.
    for (int frame = 1; frame <= 8; ++frame) {
        engine.Frame(kFrame);
        const bool shouldBeDone = c.framesToFinish > 0 && frame >= c.framesToFinish;
        ASSERT_EQ(marks, shouldBeDone ? 1 : 0) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineWaitTest,
                         ::testing::Values(WaitCase{1.0f, false, 3}, WaitCase{0.5f, false, 6},
                                           WaitCase{0.0f, false, -1}, WaitCase{0.0f, true, 3},
                                           WaitCase{0.5f, true, 3}));

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    std::vector<std::string> steps;
    host.StartRoutine(Outer(steps));
    // No frame has run yet: starting the outer routine also starts the inner one, up to its
    // NextFrame.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    // One frame is enough for both endings, since the outer routine goes on in the frame in which
    // the inner one finishes.
    Run(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithADisabledComponent) {
    int frames = 0;
    host.StartRoutine(CountFrames(frames));
    Run(2);
    EXPECT_EQ(frames, 2);
    // Disabling the component leaves the routine running, so the count still goes from 2 to 3.
    // Deactivating the whole object is what ends it.
    host.SetEnabled(false);
    Run(1);
    EXPECT_EQ(frames, 3);
    host.gameObject().SetActive(false);
    Run(2);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);

    host.gameObject().SetActive(true);
    // Activating the object again does not bring the old routine back, so a new one is started.
    host.StartRoutine(CountFrames(frames));
    engine.Destroy(host.gameObject());
    Run(3);
    EXPECT_EQ(frames, 4); // one more frame before the end-of-frame destruction
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedAndStopOneLeavesOthers) {
    int a = 0, b = 0;
    const RoutineId first = host.StartRoutine(CountFrames(a));
    host.StartRoutine(CountFrames(b));
    Run(1);
    host.StopRoutine(first);
    Run(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    host.StopAllRoutines();
    host.gameObject().SetActive(false);
    // An id of 0 means that the routine was not started.
    EXPECT_EQ(host.StartRoutine(CountFrames(a)), 0u);
}

Routine UntilThenEndOfFrame(bool& flag, std::vector<std::string>& steps) {
    co_await WaitUntil{[&] { return flag; }};
    steps.push_back("until");
    co_await EndOfFrame{};
    steps.push_back("end of frame");
}

TEST_F(RoutineTest, WaitUntilPollsEachFrameAndEndOfFrameResumesTheSameFrame) {
    bool flag = false;
    std::vector<std::string> steps;
    host.StartRoutine(UntilThenEndOfFrame(flag, steps));
    Run(3);
    EXPECT_TRUE(steps.empty());
    flag = true;
    // A single frame covers both steps: the poll sees the flag, and the EndOfFrame wait that
    // follows is served later in that frame.
    Run(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"until", "end of frame"}));
}

Routine StopsItself(Component& owner, int& after) {
    co_await NextFrame{};
    // The routine is still executing when it is stopped. The call returns into the body, but the
    // code after the next wait must not be reached.
    owner.StopAllRoutines();
    co_await NextFrame{};
    ++after;
}

TEST_F(RoutineTest, RoutineMayStopItselfFromInside) {
    int after = 0;
    host.StartRoutine(StopsItself(host, after));
    Run(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

} // namespace
} // namespace tf::test
