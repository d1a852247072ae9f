/*
 * Feeds contact begin and end events into a TriggerTracker and compares the calls Collect returns
 * after each step. A table case drives one tracker through all its steps, so the calls expected in
 * a step depend on the events of the steps before it. A separate test takes a collider out between
 * an event and the next Collect.
 */
#include "physics/TriggerTracker.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

using P = TriggerPhase;

struct Event {
    bool begin;
    ColliderId a, b;
};

struct Case {
    const char* name;
    std::vector<std::vector<Event>> steps;          ///< contact events per step
    std::vector<std::vector<TriggerCall>> expected; ///< calls collected after each step
};

class TriggerTrackerCases : public ::testing::TestWithParam<Case> {};

TEST_P(TriggerTrackerCases, CollectsCallsPerStep) {
    TriggerTracker tracker;
    const Case& c = GetParam();
    // steps and expected need the same length, as both are indexed by step. Collect also runs
    // after a step without events; that is where a lasting touch gives its Stay.
    for (std::size_t step = 0; step < c.steps.size(); ++step) {
        for (const Event& e : c.steps[step])
            e.begin ? tracker.Begin(e.a, e.b) : tracker.End(e.a, e.b);
        EXPECT_EQ(tracker.Collect(), c.expected[step]) << c.name << ", step " << step;
    }
}

// Pairs have no direction: a begin as 1, 2 is matched by an end as 2, 1. Touches add up per pair,
// so after two begins the first end leaves a Stay and the second gives the Exit.
INSTANTIATE_TEST_SUITE_P(
    Steps, TriggerTrackerCases,
    ::testing::Values(Case{"enter, stay, exit",
                           {{{true, 1, 2}}, {}, {{false, 2, 1}}, {}},
                           {{{P::Enter, 1, 2}}, {{P::Stay, 1, 2}}, {{P::Exit, 1, 2}}, {}}},
                      Case{"sliding from one chain edge to the next is one touch",
                           {{{true, 1, 2}}, {{false, 1, 2}, {true, 1, 2}}, {{true, 1, 2}, {false, 1, 2}}},
                           {{{P::Enter, 1, 2}}, {{P::Stay, 1, 2}}, {{P::Stay, 1, 2}}}},
                      Case{"two edges at once exit only when both end",
                           {{{true, 1, 2}, {true, 2, 1}}, {{false, 1, 2}}, {{false, 1, 2}}},
                           {{{P::Enter, 1, 2}}, {{P::Stay, 1, 2}}, {{P::Exit, 1, 2}}}},
                      Case{"a touch within one step still enters and exits",
                           {{{true, 3, 4}, {false, 3, 4}}, {}},
                           {{{P::Enter, 3, 4}, {P::Exit, 3, 4}}, {}}},
                      Case{"an end without a begin is ignored", {{{false, 5, 6}}}, {{}}},
                      Case{"enters and exits come before stays",
                           {{{true, 1, 2}}, {{true, 7, 8}}},
                           {{{P::Enter, 1, 2}}, {{P::Enter, 7, 8}, {P::Stay, 1, 2}}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TriggerTracker, ForgottenColliderEndsWithoutExit) {
    TriggerTracker tracker;
    tracker.Begin(1, 2);
    tracker.Begin(1, 3);
    // Uses up the two Enter calls, so the next Collect shows only what Forget leaves.
    tracker.Collect();
    tracker.End(1, 2); // recorded, then the collider leaves before the dispatch
    tracker.Forget(2);
    EXPECT_EQ(tracker.Collect(), (std::vector<TriggerCall>{{P::Stay, 1, 3}}));
    EXPECT_EQ(tracker.PairCount(), 1u);
}

} // namespace
} // namespace tf::test
