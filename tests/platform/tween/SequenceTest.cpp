// Sequences and delayed calls: timeline placement, callbacks, completion, loops and ownership.

#include "engine/Log.h"
#include "tween/TweenManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tf {
namespace {

// Gives each test its own manager, an event log and three floats to animate. Tests step time by
// hand through Update, so the results do not depend on a real clock.
class SequenceTest : public ::testing::Test {
protected:
    // The text is copied into the callback, but the log is reached through the fixture, so the
    // callback must not outlive the test.
    std::function<void()> Note(std::string text) {
        return [this, text] { events.push_back(text); };
    }
    // With linear easing, an end value of 1 and a start of 0, the float equals the fraction of the
    // tween that has played, which makes the expected numbers easy to work out.
    Tween Linear(float* value, float end, float seconds, const std::string& name) {
        return tweens.To(value, end, seconds)
            .SetEase(Ease::Linear)
            .OnStart(Note(name + " start"))
            .OnComplete(Note(name + " complete"));
    }

    TweenManager tweens;
    std::vector<std::string> events;
    float a = 0;
    float b = 0;
    float c = 0;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(Linear(&a, 1.0f, 1.0f, "a")) // 0 .. 1
        .Join(Linear(&b, 1.0f, 0.5f, "b"))  // 0 .. 0.5
        .AppendInterval(0.5f)               // 1 .. 1.5
        .AppendCallback(Note("cb 1.5"))
        .Append(Linear(&c, 1.0f, 0.5f, "c")) // 1.5 .. 2
        .InsertCallback(0.25f, Note("cb 0.25"))
        .OnComplete(Note("seq complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    // At 0.25, a is a quarter through its second and b halfway through its 0.5 s.
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "b start", "cb 0.25"}));
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    events.clear();
    tweens.Update(1.0f, 1.0f); // to 1.25
    // Although b ends at 0.5 and a at 1, a completes first in the log. Both start at 0 and a was
    // placed first, so within one update items are handled in the order of start and placement,
    // not of their ends.
    EXPECT_EQ(events, (std::vector<std::string>{"a complete", "b complete"}));
    EXPECT_FLOAT_EQ(c, 0.0f);
    events.clear();
    tweens.Update(0.5f, 0.5f); // to 1.75
    EXPECT_EQ(events, (std::vector<std::string>{"cb 1.5", "c start"}));
    EXPECT_FLOAT_EQ(c, 0.5f);
    events.clear();
    // This goes to 2.25, past the end at 2: the last child completes before the sequence does, and
    // both are then gone from the manager.
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"c complete", "seq complete"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The tween placed first starts last, so the log has to follow the timeline and not the order of
// the Insert calls. At 1.5, a is halfway through its run from 1 to 2, and b finished at 0.5.
TEST_F(SequenceTest, InsertPlacesATweenAtAnAbsoluteTime) {
    Sequence seq = tweens.CreateSequence();
    seq.Insert(1.0f, Linear(&a, 1.0f, 1.0f, "a")).Insert(0.0f, Linear(&b, 1.0f, 0.5f, "b"));
    tweens.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"b start", "b complete", "a start"}));
}

// The delay of a takes up room on the timeline: a waits until 0.5 and moves until 1, and b follows
// from 1 to 1.5. At 0.75, a is therefore halfway and b has not begun.
TEST_F(SequenceTest, ChildDelaysAreTimeOnTheTimeline) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(Linear(&a, 1.0f, 0.5f, "a").SetDelay(0.5f)).Append(Linear(&b, 1.0f, 0.5f, "b"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    tweens.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
}

// Completing early does not jump over anything: the tween in progress ends, and callbacks and
// tweens not yet reached still run in timeline order, including b's start. The sequence's own
// callback comes last.
TEST_F(SequenceTest, CompleteRunsEveryRemainingCallbackInOrder) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(Linear(&a, 1.0f, 1.0f, "a"))
        .AppendCallback(Note("cb"))
        .Append(Linear(&b, 2.0f, 1.0f, "b"))
        .OnComplete(Note("seq complete"));
    tweens.Update(0.5f, 0.5f);
    events.clear();
    seq.Complete();
    EXPECT_EQ(events,
              (std::vector<std::string>{"a complete", "cb", "b start", "b complete", "seq complete"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FALSE(seq.IsActive());
}

// The start callback of a runs just once over both cycles, while the callback at 0, a's completion
// and the step callback run in each cycle.
TEST_F(SequenceTest, RestartLoopsReplayTheTimelineAndItsCallbacks) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(Linear(&a, 1.0f, 1.0f, "a"))
        .InsertCallback(0.0f, Note("cb 0"))
        .SetLoops(2)
        .OnStepComplete(Note("step"));
    tweens.Update(0.5f, 0.5f);
    // 1.25 s in total is 0.25 s into the second cycle. This single update has to finish the first
    // cycle, with its callbacks, before it begins the next.
    tweens.Update(0.75f, 0.75f); // into the second cycle: a plays again from its start
    EXPECT_FLOAT_EQ(a, 0.25f);
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // Items at the same time run in the order they were placed.
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "cb 0", "a complete", "step", "cb 0", "a complete",
                                                "step"}));
}

// Both moves drive the same float, so the second must take its start when it is reached. At 1.5 it
// is halfway from 10 to 20, which is 15; a start of 0 read at creation would give 10.
TEST_F(SequenceTest, ChainedMovesReadTheirStartWhenReachedAndRewindOnRestart) {
    float x = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.To(&x, 10.0f, 1.0f).SetEase(Ease::Linear))
        .Append(tweens.To(&x, 20.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2);
    tweens.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(x, 15.0f);
    // A restart also puts back the first move's original start of 0, so half of the way to 10 is
    // 5.
    tweens.Update(1.0f, 1.0f); // second cycle, 0.5 s in: back on the first move
    EXPECT_FLOAT_EQ(x, 5.0f);
    tweens.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(x, 20.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(Linear(&a, 1.0f, 1.0f, "a"))
        .AppendCallback(Note("cb 1"))
        .Append(Linear(&b, 1.0f, 1.0f, "b"))
        .SetLoops(2, LoopType::Yoyo);
    tweens.Update(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    events.clear();
    // The total time is 2.5, and the second cycle runs backwards from 2, so the timeline stands at
    // 1.5.
    tweens.Update(0.5f, 0.5f); // timeline at 1.5, going back
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    tweens.Update(1.0f, 1.0f); // timeline at 0.5
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // On the way back the placed callback runs again as its time is passed, but the start and
    // complete callbacks of the children do not.
    EXPECT_EQ(events, std::vector<std::string>{"cb 1"});
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

// One update of 5 s would cover the whole timeline, so this shows that a kill in the middle of an
// update takes effect at once: b never moves and the sequence's completion callback is dropped.
TEST_F(SequenceTest, KillingTheSequenceFromInsideStopsTheRest) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(Linear(&a, 1.0f, 1.0f, "a"))
        .AppendCallback([&] {
            events.push_back("cb");
            seq.Kill();
        })
        .Append(Linear(&b, 1.0f, 1.0f, "b"))
        .OnComplete(Note("seq complete"));
    tweens.Update(5.0f, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "a complete", "cb"}));
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The callback at 0.5 completes the sequence while an update is still walking through it. The
// remaining items then run from inside that callback, and the interrupted update must not run them
// a second time when it carries on. Kill(true) has to behave just like Complete().
TEST_F(SequenceTest, CompletingTheSequenceFromInsideRunsEachCallbackOnce) {
    for (const bool viaKill : {false, true}) {
        SCOPED_TRACE(viaKill ? "Kill(true)" : "Complete()");
        // A manager of its own for each round keeps anything from the first round out of the
        // second.
        TweenManager local;
        std::vector<std::string> seen;
        float x = 0;
        Sequence seq = local.CreateSequence();
        seq.AppendCallback([&] { seen.push_back("first"); })
            .Append(local.To(&x, 1.0f, 1.0f).OnComplete([&] { seen.push_back("x complete"); }))
            .InsertCallback(0.5f,
                            [&] {
                                seen.push_back("skip");
                                if (viaKill)
                                    seq.Kill(true);
                                else
                                    seq.Complete();
                            })
            .AppendCallback([&] { seen.push_back("last"); })
            .OnComplete([&] { seen.push_back("seq complete"); });
        local.Update(0.75f, 0.75f);
        EXPECT_EQ(seen, (std::vector<std::string>{"first", "skip", "x complete", "last", "seq complete"}));
        EXPECT_FLOAT_EQ(x, 1.0f);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, PlacedTweensBelongToTheirSequence) {
    int target = 0;
    Sequence seq = tweens.CreateSequence();
    Tween child = Linear(&a, 1.0f, 1.0f, "a").SetTarget(&target);
    seq.Append(child).SetTarget(&target);
    // A placed child still counts as active beside its sequence, hence 2.
    EXPECT_EQ(tweens.ActiveCount(), 2);
    {
        LogCapture log;
        // The call is refused with a logged message, and the child stays alive.
        child.Kill(); // controlled through the sequence only
        EXPECT_TRUE(log.Contains("inside a sequence"));
    }
    EXPECT_TRUE(child.IsActive());
    // Both carry the same target, yet the result is 1: the child is not counted separately, it
    // goes with its parent.
    EXPECT_EQ(tweens.KillTarget(&target), 1); // the sequence, taking its child with it
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The first update starts the sequence, and from then on Append and AppendInterval leave it as it
// was. Had both been taken, the duration would be 3 instead of 1.
TEST_F(SequenceTest, TheTimelineIsFixedOnceItStarts) {
    LogCapture log;
    Sequence seq = tweens.CreateSequence();
    seq.Append(Linear(&a, 1.0f, 1.0f, "a"));
    const Tween running = Linear(&b, 1.0f, 1.0f, "b");
    tweens.Update(0.25f, 0.25f);
    seq.Append(Linear(&c, 1.0f, 1.0f, "c"));
    seq.AppendInterval(1.0f);
    Sequence other = tweens.CreateSequence();
    other.Append(running); // already playing on its own
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_TRUE(log.Contains("[Tween] Only a live, unstarted, free tween"));
    EXPECT_TRUE(log.Contains("[Tween] A sequence cannot change once it has started"));
    // Being refused by the other sequence does not disturb b, which goes on by itself: 0.25 + 0.25
    // = 0.5.
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

// The inner sequence takes up 0.5 to 1 on the outer timeline and b follows until 1.5. The inner
// callback sits at the inner end, so it runs before b starts although both fall on 1.
TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = tweens.CreateSequence();
    inner.Append(Linear(&a, 1.0f, 0.5f, "a")).AppendCallback(Note("inner cb"));
    Sequence outer = tweens.CreateSequence();
    outer.AppendInterval(0.5f).Append(inner).Append(Linear(&b, 1.0f, 0.5f, "b"));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    tweens.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "a complete", "inner cb", "b start"}));
}

TEST_F(SequenceTest, SequencesRunOnTheirOwnTimeStream) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(Linear(&a, 1.0f, 1.0f, "a")).SetUpdate(true).SetDelay(0.5f);
    // SetUpdate(true) makes the sequence follow the second argument of Update, so it advances
    // although the first is 0. Of the 1 s, the delay uses 0.5, which leaves a halfway.
    tweens.Update(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, DelayedCallsRunOnceOnTheirStream) {
    int calls = 0;
    const Tween call = tweens.DelayedCall(
        0.5f, [&] { ++calls; }, true);
    // The final argument of true ties the call to the second time stream. The full second on the
    // first stream does not count, and 0.25 of the 0.5 s has passed.
    tweens.Update(1.0f, 0.25f);
    EXPECT_EQ(calls, 0);
    tweens.Update(0.0f, 0.25f);
    EXPECT_EQ(calls, 1);
    tweens.Update(0.0f, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());

    Tween early = tweens.DelayedCall(10.0f, [&] { ++calls; });
    // Completing a delayed call runs its callback right away, whereas killing one, as below, drops
    // it for good even once its time has passed.
    early.Complete();
    EXPECT_EQ(calls, 2);
    Tween killed = tweens.DelayedCall(0.1f, [&] { ++calls; });
    killed.Kill();
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace tf
