// Playback of single tweens: values over time, delay, time streams, loops, From and relative.

#include "engine/Log.h"
#include "tween/TweenManager.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace tf {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // The default ease and overshoot are global settings that outlast a test's manager. Without
    // this reset, a test that changes them would alter the values expected by those that run after
    // it.
    void TearDown() override {
        SetDefaultOvershoot(kStandardOvershoot);
        SetDefaultEase(Ease::OutQuad);
    }
    // The two times are the deltas of a single frame, not totals for the whole step.
    void Step(int frames, float scaled, float unscaled) {
        for (int i = 0; i < frames; ++i)
            tweens.Update(scaled, unscaled);
    }
    void Step(int frames, float delta) { Step(frames, delta, delta); }

    TweenManager tweens;
    float x = 0;
    std::vector<std::string> events;
};

TEST_F(TweenTest, FloatTweenFollowsItsEaseAndEndsExactly) {
    const Tween t = tweens.To(&x, 8.0f, 1.0f).SetEase(Ease::InQuad);
    // InQuad squares the progress: 8 × 0.5² = 2 here, then 8 × 0.75² = 4.5 after the next step.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_TRUE(t.IsActive());
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(x, 4.5f);
    Step(1, 0.5f); // overshoots the duration: lands on the end value
    EXPECT_FLOAT_EQ(x, 8.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, VectorAndColourTweensMoveEveryComponent) {
    glm::vec2 v2(0.0f);
    glm::vec3 v3(1.0f, 2.0f, 3.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    tweens.To<glm::vec2>([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, {10.0f, -10.0f}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.To(&v3, glm::vec3(3.0f, 2.0f, 1.0f), 1.0f).SetEase(Ease::Linear);
    tweens.To(&colour, glm::vec4(1.0f, 0.0f, 0.5f, 1.0f), 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    // Quarter steps of these ends are exact in binary, so plain equality works. The third colour
    // component goes from 1 to 0.5 and stands at 1 - 0.25 × 0.5 = 0.875.
    EXPECT_EQ(v2, glm::vec2(2.5f, -2.5f));
    EXPECT_EQ(v3, glm::vec3(1.5f, 2.0f, 2.5f));
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.75f, 0.875f, 0.25f));
    Step(1, 1.0f);
    EXPECT_EQ(v2, glm::vec2(10.0f, -10.0f));
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.0f, 0.5f, 1.0f));
}

TEST_F(TweenTest, IntegerCounterStepsThroughRoundedWholeNumbers) {
    std::vector<int> shown;
    tweens.FromTo<int>([&](int v) { shown.push_back(v); }, 0, 10, 1.0f).SetEase(Ease::Linear);
    Step(4, 0.25f);
    // The unrounded values are 2.5, 5, 7.5 and 10. Halves go up; truncation would show 2 and 7.
    EXPECT_EQ(shown, (std::vector<int>{3, 5, 8, 10}));
}

TEST_F(TweenTest, IntegerCounterCountsLargeBalancesExactly) {
    int gold = 0;
    // Near two billion, neighbouring floats are 128 apart, so interpolating in float could not
    // show these steps. Halfway is 61.5 above the start, which rounds to 62.
    tweens.FromTo<int>([&](int v) { gold = v; }, 2'000'000'000, 2'000'000'123, 0.5f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_EQ(gold, 2'000'000'062);
    Step(1, 0.25f);
    EXPECT_EQ(gold, 2'000'000'123);
}

TEST_F(TweenTest, DelayHoldsTheStartAndCarriesTheRestOfTheFrame) {
    float source = 2.0f;
    x = -1.0f;
    tweens.To<float>([&] { return source; }, [&](float v) { x = v; }, 4.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { events.push_back("start"); });
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_TRUE(events.empty());
    source = 0.0f; // the start value is read when the delay ends, not at creation
    // This frame passes the end of the delay by 0.25 s, and that rest counts: a quarter of the way
    // from 0 to 4 is 1. Had the 2 been read at creation, x would be 2.5.
    Step(1, 0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(x, 1.0f); // 0.25 s into the tween
}

TEST_F(TweenTest, ScaledTweensWaitWhileTimeScaleIsZeroAndUnscaledOnesGoOn) {
    float scaled = 0;
    float unscaled = 0;
    tweens.To(&scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    const Tween popup = tweens.To(&unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    const Tween call = tweens.DelayedCall(0.5f, [&] { events.push_back("scaled call"); });
    // The unscaled tween gets 0.75 s while the scaled one and the delayed call get none. The next
    // step swaps the roles, and the call falls due at exactly 0.5 s of scaled time.
    Step(3, 0.0f, 0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(call.IsActive());
    Step(2, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    EXPECT_EQ(events, std::vector<std::string>{"scaled call"});
    EXPECT_TRUE(popup.IsActive());
}

TEST_F(TweenTest, CallbacksRunInOrderStartUpdatesStepComplete) {
    tweens.To(&x, 1.0f, 0.5f)
        .OnComplete([&] { events.push_back("complete"); })
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update " + std::to_string(x)); })
        .OnStepComplete([&] { events.push_back("step"); });
    // The callbacks were registered in a different order, so playback alone decides when they run.
    // With the default OutQuad the halfway value is 1 - 0.5² = 0.75. The third frame adds nothing
    // because the tween ended in the second.
    Step(3, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update " + std::to_string(0.75f), "update 1.000000",
                                                "step", "complete"}));
}

struct LoopCase {
    LoopType type;
    int loops;
    std::vector<float> expected; // after each 0.5 s step of a 1 s linear tween 0 -> 10
    int steps;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // When a loop ends with more to come, Restart already shows the start of the next one (0),
    // while Yoyo shows the turning point (10). The last loop rests on its own end: 10 for Restart,
    // 0 for two Yoyo loops, 10 for three. Incremental carries on from where the previous loop
    // ended.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, {5, 0, 5, 10}, 2},
        {LoopType::Yoyo, 2, {5, 10, 5, 0}, 2},
        {LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10}, 3},
        {LoopType::Incremental, 2, {5, 10, 15, 20}, 2},
    };
    for (const LoopCase& c : cases) {
        // Type and loop count together tell the two Yoyo rows apart in a failure message.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        TweenManager local;
        float value = 0;
        int steps = 0;
        bool completed = false;
        const Tween t = local.To(&value, 10.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { completed = true; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            local.Update(0.5f, 0.5f);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(steps, c.steps);
        EXPECT_TRUE(completed);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopRunsOnAndCannotBeCompleted) {
    int steps = 0;
    Tween t = tweens.To(&x, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // 40 × 0.25 = 10 s make 20 loops of 0.5 s. An endless tween has no final value to jump to, so
    // completing leaves it running and counts 0.
    Step(40, 0.25f);
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(tweens.CompleteAll(), 0);
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(tweens.KillAll(true), 1); // killed, since it cannot complete
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    x = 3.0f;
    tweens.To(&x, 2.0f, 1.0f).SetRelative();
    Step(1, 1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(TweenTest, FromJumpsAtOnceAndTweensBackToTheCurrentValue) {
    x = 1.0f;
    // Without an argument the ends swap: the given 0 becomes the start and the current 1 the end.
    tweens.To(&x, 0.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(x, 0.0f); // applied at creation, before any update
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);

    glm::vec3 scale(1.0f);
    // With an argument the start is given and the end stays 2. The scale of 1 held before plays no
    // part; the 1 seen later is halfway between 0 and 2.
    tweens.To(&scale, glm::vec3(2.0f), 1.0f).SetEase(Ease::Linear).From(glm::vec3(0.0f));
    EXPECT_EQ(scale, glm::vec3(0.0f));
    Step(1, 0.5f);
    EXPECT_EQ(scale, glm::vec3(1.0f));
}

TEST_F(TweenTest, FromWithAValueOfAnotherTypeIsRefused) {
    LogCapture log;
    tweens.To(&x, 2.0f, 1.0f).SetEase(Ease::Linear).From(glm::vec2(5.0f));
    EXPECT_TRUE(log.Contains("[Tween] From() value is not of the tween's value type"));
    Step(1, 1.0f);
    EXPECT_FLOAT_EQ(x, 2.0f);
}

TEST_F(TweenTest, DefaultOvershootIsTakenByTweensCreatedAfterIt) {
    float before = 0;
    float after = 0;
    tweens.To(&before, 1.0f, 1.0f).SetEase(Ease::OutBack);
    // OutBack at half time is 0.875 + s / 8 for an overshoot s, so 1.02 gives 1.0025. The first
    // tween is also evaluated after this call but keeps the overshoot it was created with.
    SetDefaultOvershoot(1.02f);
    tweens.To(&after, 1.0f, 1.0f).SetEase(Ease::OutBack);
    Step(1, 0.5f);
    EXPECT_NEAR(before, 1.0876975f, 1e-6f);
    EXPECT_NEAR(after, 1.0025f, 1e-6f);
}

TEST_F(TweenTest, DefaultEaseAppliesWhenNoneIsSet) {
    SetDefaultEase(Ease::InCubic);
    tweens.To(&x, 1.0f, 1.0f);
    // InCubic gives 0.5³ = 0.125, where OutQuad would give 0.75.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.125f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    tweens.To(&x, 7.0f, 0.0f).OnComplete([&] { events.push_back("complete"); });
    EXPECT_FLOAT_EQ(x, 0.0f);
    // A frame of zero length is enough to finish it, but creating the tween writes nothing yet.
    Step(1, 0.0f);
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, BadDurationsAndDeltasFallBackToZero) {
    LogCapture log;
    const Tween t = tweens.To(&x, 1.0f, -3.0f);
    EXPECT_TRUE(log.Contains("[Tween] Duration"));
    EXPECT_EQ(t.Duration(), 0.0f);
    float y = 0;
    tweens.To(&y, 1.0f, 1.0f).SetEase(Ease::Linear);
    // The tween on y runs on scaled time and so meets the NaN. Added to the elapsed time, it would
    // spoil all later values; counted as zero, it lets the next update bring y to 0.5.
    tweens.Update(std::numeric_limits<float>::quiet_NaN(), -1.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(TweenTest, PausedTweensHoldTheirValue) {
    Tween t = tweens.To(&x, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // Time that passes during a pause is not caught up on: after Play the tween goes on from 0.25.
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    t.Play();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

} // namespace
} // namespace tf
