// Completing and killing tweens (by handle, target, id, all), changes made from inside callbacks
// and the safety of handles that outlive their tween.

#include "engine/Log.h"
#include "tween/TweenManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tf {
namespace {

// Tests advance time by hand through Update(scaled, unscaled) and compare events with the exact
// list of calls they expect.
class TweenControlTest : public ::testing::Test {
protected:
    // Runs to 10 in one second with a linear ease, so a value that starts at 0 reads ten times the
    // elapsed seconds: 5 after 0.5 s. The name is captured by value because the callbacks run
    // after Make has returned.
    Tween Make(float* value, const std::string& name) {
        return tweens.To(value, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { events.push_back(name + " start"); })
            .OnComplete([this, name] { events.push_back(name + " complete"); });
    }

    TweenManager tweens;
    std::vector<std::string> events;
    int targetA = 0;
    int targetB = 0;
};

// Pairs a call that stops tweens with the outcome it should have. The stop member is a plain
// function pointer, so the lambdas in the table must stay without captures.
struct StopCase {
    const char* name;
    int (*stop)(TweenManager&, const void* target);
    bool completes; // the matching tween jumps to its end and runs its callbacks
};

TEST_F(TweenControlTest, StopByTargetAndIdAffectsOnlyTheMatchingTweens) {
    const StopCase cases[] = {
        {"CompleteTarget", [](TweenManager& m, const void* t) { return m.CompleteTarget(t); }, true},
        {"KillTarget", [](TweenManager& m, const void* t) { return m.KillTarget(t); }, false},
        {"KillTarget+complete", [](TweenManager& m, const void* t) { return m.KillTarget(t, true); }, true},
        {"CompleteId(string)", [](TweenManager& m, const void*) { return m.CompleteId("fade"); }, true},
        {"KillId(string)", [](TweenManager& m, const void*) { return m.KillId("fade"); }, false},
        {"CompleteId(int)", [](TweenManager& m, const void*) { return m.CompleteId(7); }, true},
        {"KillId(int)+complete", [](TweenManager& m, const void*) { return m.KillId(7, true); }, true},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager local;
        float hit = 0;
        float other = 0;
        std::vector<std::string> seen;
        // Target, string id and int id all sit on the one tween, so each row can find it by its
        // own key. The second SetId must leave the first id in place, or the "fade" rows would
        // return 0.
        const Tween matching = local.To(&hit, 10.0f, 1.0f)
                                   .SetEase(Ease::Linear)
                                   .SetTarget(&targetA)
                                   .SetId("fade")
                                   .SetId(7)
                                   .OnComplete([&] { seen.push_back("hit"); });
        const Tween untouched = local.To(&other, 10.0f, 1.0f)
                                    .SetEase(Ease::Linear)
                                    .SetTarget(&targetB)
                                    .SetId("other")
                                    .SetId(8)
                                    .OnComplete([&] { seen.push_back("other"); });
        // A quarter of the way, both values stand at 2.5. A plain kill leaves hit there, while a
        // completing stop moves it to 10 and runs OnComplete before the call returns.
        local.Update(0.25f, 0.25f);
        EXPECT_EQ(c.stop(local, &targetA), 1);
        EXPECT_FALSE(matching.IsActive());
        EXPECT_FLOAT_EQ(hit, c.completes ? 10.0f : 2.5f);
        EXPECT_EQ(seen, c.completes ? std::vector<std::string>{"hit"} : std::vector<std::string>{});
        local.Update(0.25f, 0.25f);
        EXPECT_TRUE(untouched.IsActive());
        EXPECT_FLOAT_EQ(other, 5.0f);
        EXPECT_FLOAT_EQ(hit, c.completes ? 10.0f : 2.5f); // a stopped tween no longer writes
    }
}

TEST_F(TweenControlTest, NullTargetAndEmptyIdMatchNothing) {
    float value = 0;
    // No target is set on this tween. If null were treated as an ordinary address to compare,
    // KillTarget(nullptr) could sweep away tweens that never named a target.
    tweens.To(&value, 1.0f, 1.0f);
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
    EXPECT_EQ(tweens.KillId(""), 0);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenControlTest, CompletingADelayedTweenRunsStartThenComplete) {
    float a = 0;
    const Tween t = Make(&a, "a").SetDelay(2.0f);
    // The delay still has 1.5 s to go, so OnStart has not run. Completing must call it first, or
    // code that pairs the two callbacks would see an end without a beginning.
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(tweens.CompleteAll(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "a complete"}));
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, HandleKillAndComplete) {
    float a = 0;
    float b = 0;
    Tween killed = Make(&a, "a");
    Tween completed = Make(&b, "b");
    tweens.Update(0.5f, 0.5f);
    // Drops the start entries logged by the update, which leaves just what Kill and Complete
    // cause.
    events.clear();
    killed.Kill();
    completed.Complete();
    EXPECT_EQ(events, std::vector<std::string>{"b complete"});
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenControlTest, ATweenKilledInACallbackIsNotCalledAgain) {
    float a = 0;
    float b = 0;
    Tween second;
    int secondUpdates = 0;
    Tween first = tweens.To(&a, 1.0f, 1.0f).OnUpdate([&] { second.Kill(); });
    second = tweens.To(&b, 1.0f, 1.0f).OnUpdate([&] { ++secondUpdates; });
    int selfUpdates = 0;
    Tween self = tweens.To(&a, 1.0f, 1.0f);
    // The tween is killed while its own callback is running, so the callable has to stay alive
    // until it returns.
    self.OnUpdate([&] {
        ++selfUpdates;
        self.Kill();
    });
    self.OnComplete([&] { events.push_back("self complete"); });
    // The first tween is updated before the second and kills it in the same pass, so the second
    // must be skipped before it writes b or calls back. On the next update the first one kills the
    // same handle again, which has to do nothing.
    tweens.Update(0.5f, 0.5f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(first.IsActive()); // completed normally on the second update
}

TEST_F(TweenControlTest, ATweenKilledInItsFinalUpdateDoesNotComplete) {
    float a = 0;
    Tween t = tweens.To(&a, 1.0f, 0.5f);
    // One update of 1 s overruns the 0.5 s duration, so OnUpdate and OnComplete fall due in the
    // same pass. The kill in the former has to be noticed before the latter is called.
    t.OnUpdate([&] { t.Kill(); }).OnComplete([&] { events.push_back("complete"); });
    tweens.Update(1.0f, 1.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenControlTest, ATweenStartedByACompleteCallbackMovesFromTheNextUpdate) {
    float x = -1500.0f;
    int frames = 0;
    bool handedOver = false;
    // The win banner: in after 0.2 s, then out after 0.25 s; 1.45 s in all.
    tweens.To(&x, 0.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([&] {
        EXPECT_FLOAT_EQ(x, 0.0f);
        tweens.To(&x, 1500.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([&] {
            handedOver = true;
        });
    });
    // The frame limit turns a callback that never comes into a failed count instead of a hang.
    while (!handedOver && frames < 100) {
        tweens.Update(0.05f, 0.05f);
        ++frames;
        if (frames == 14) {
            EXPECT_FLOAT_EQ(x, 0.0f); // the new tween did not move in the frame it was made
        }
    }
    // The first tween takes 0.2 + 0.5 = 0.7 s, or 14 frames of 0.05 s, and the second 0.25 + 0.5 =
    // 0.75 s, or 15 more. Had the second also been given the time of the frame it was made in, it
    // would finish in frame 28.
    EXPECT_EQ(frames, 29);
    EXPECT_FLOAT_EQ(x, 1500.0f);
}

TEST_F(TweenControlTest, CompleteActsOnlyOnTweensThatExistedWhenItBegan) {
    // Completing a popup's tweens whose completion starts a new tween on the same target.
    float x = 0;
    Tween next;
    tweens.To(&x, 1.0f, 1.0f).SetTarget(&targetA).OnComplete([&] {
        next = tweens.To(&x, 2.0f, 1.0f).SetTarget(&targetA);
    });
    // If the pass also picked up the tween made by the callback, that one would be finished too
    // and x would read 2.
    EXPECT_EQ(tweens.CompleteTarget(&targetA), 1);
    EXPECT_TRUE(next.IsActive());
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenControlTest, CompletingAgainFromACompleteCallbackDoesNotRepeatIt) {
    float x = 0;
    int completions = 0;
    // Both calls look for the tween whose completion is still running. It must already be passed
    // over at this point, or the callback would call itself without end.
    tweens.To(&x, 1.0f, 1.0f).SetTarget(&targetA).OnComplete([&] {
        ++completions;
        tweens.CompleteTarget(&targetA);
        tweens.KillTarget(&targetA, true);
    });
    tweens.CompleteTarget(&targetA);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControlTest, ReplacingAFadeByIdCompletesTheRunningOneFirst) {
    float volume = 1.0f;
    // Completing before starting keeps two tweens from writing volume at the same time.
    // SetUpdate(true) puts the fade on the second argument of Update, the unscaled time.
    auto fade = [&](float end, float seconds) {
        tweens.CompleteId("SetVolumeFade");
        tweens.To(&volume, end, seconds).SetId("SetVolumeFade").SetUpdate(true).SetEase(Ease::Linear);
    };
    fade(0.0f, 0.25f);
    tweens.Update(0.0f, 0.125f);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    fade(1.0f, 1.0f); // jumps the mute to 0, then fades up from there
    EXPECT_FLOAT_EQ(volume, 0.0f);
    // The scaled second would finish the new fade if it were counted; the unscaled half second
    // puts it at 0.5.
    tweens.Update(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenControlTest, HandlesStaySafeAfterTheirTweenIsGone) {
    float a = 0;
    Tween old = tweens.To(&a, 1.0f, 0.25f);
    tweens.Update(0.5f, 0.5f);
    ASSERT_FALSE(old.IsActive());
    // The slot is reused by the next tween; the old handle must not reach it.
    float b = 0;
    const Tween fresh = tweens.To(&b, 1.0f, 1.0f).SetEase(Ease::Linear);
    old.Kill();
    old.Complete();
    old.Pause();
    // Setters on a stale handle must do nothing yet still allow chaining. If they reached the new
    // tween, the delay would hold b at 0 in the next update.
    old.SetDelay(5.0f).SetId("x").OnComplete([&] { events.push_back("old"); });
    EXPECT_EQ(old.Duration(), 0.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(tweens.KillId("x"), 0);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenControlTest, HandlesOutliveTheirManager) {
    Tween t;
    {
        // The manager ends with this block while the handle lives on, so the handle must be able
        // to tell that its manager is gone.
        TweenManager local;
        float a = 0;
        t = local.To(&a, 1.0f, 1.0f);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
}

TEST_F(TweenControlTest, CapturedStateIsReleasedWhenTheTweenEnds) {
    auto token = std::make_shared<int>(1);
    float a = 0;
    tweens.To(&a, 1.0f, 1.0f).OnComplete([token] {});
    // One owner is the local pointer, the other the copy in the callback. KillAll has to destroy
    // the callback at once, not when the slot is next used.
    EXPECT_EQ(token.use_count(), 2);
    tweens.KillAll();
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(TweenControlTest, CapturedStateMayUseTheManagerWhileItIsReleased) {
    // A callback's captures are destroyed when its tween is recycled; their destructors may start
    // and stop tweens.
    struct StartsOnDestruction {
        TweenManager* tweens = nullptr;
        float* value = nullptr;
        ~StartsOnDestruction() {
            if (!tweens) return;
            tweens->KillAll();
            tweens->To(value, 1.0f, 1.0f).SetEase(Ease::Linear);
        }
    };
    float a = 0;
    float b = 0;
    auto guard = std::make_shared<StartsOnDestruction>();
    guard->tweens = &tweens;
    guard->value = &b;
    tweens.To(&a, 1.0f, 0.5f).OnComplete([guard] {});
    // Leaves the callback's capture as the last owner, so the destructor runs inside Update, when
    // the finished tween is recycled.
    guard.reset();
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    // The tween made by the destructor took no time from the update that created it; with that
    // full second counted it would already be over.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenControlTest, UpdateFromACallbackIsRefused) {
    LogCapture log;
    float a = 0;
    int updates = 0;
    tweens.To(&a, 1.0f, 1.0f).OnUpdate([&] {
        // If the inner call went through, it would update this same tween and enter the callback
        // again. It has to log and return.
        ++updates;
        tweens.Update(0.1f, 0.1f);
    });
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log.Contains("[Tween] Update called from inside a tween callback"));
}

TEST_F(TweenControlTest, IsTweeningFollowsTheTargetsTweens) {
    float a = 0;
    Tween t = tweens.To(&a, 1.0f, 0.5f).SetTarget(&targetA);
    EXPECT_TRUE(tweens.IsTweening(&targetA));
    EXPECT_FALSE(tweens.IsTweening(&targetB));
    // A paused tween does not count as tweening, though it can still be resumed.
    t.Pause();
    EXPECT_FALSE(tweens.IsTweening(&targetA));
    t.Play();
    tweens.Update(1.0f, 1.0f);
    EXPECT_FALSE(tweens.IsTweening(&targetA));
}

} // namespace
} // namespace tf
