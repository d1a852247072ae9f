/*
 * Checks that opponents made from one recorded run keep its path and differ in pace, first on
 * plain data and then in a running race. StraightRun moves 6 m along x per second, so a position
 * also tells how much time has been played. MakeOpponents joins the run with rider names, and the
 * list travels in the race request, so it must be set before StartLevel. The race test steps one
 * harness through waiting, riding, pausing and finishing, so its blocks depend on their order.
 */
#include "race/opponents/OpponentGhosts.h"

#include "race/RaceHarness.h"
#include "race/ghost/GhostFiles.h"
#include "race/opponents/OpponentRuns.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

/// A run along y = 7 at 6 m/s for `seconds`.
GhostData StraightRun(float seconds, float startMark = 0) {
    // Time marks are in milliseconds. The loop includes both ends: 10 s gives 601 shots, the last
    // one 10000 ms after startMark.
    std::vector<GhostShot> shots;
    for (int i = 0; i <= static_cast<int>(seconds * 60); ++i)
        shots.push_back({startMark + i * 1000.0f / 60.0f, {i * 0.1f, 7.0f, 0.0f}, {1, 0, 0, 0}});
    return GhostData(shots);
}

std::vector<FakePlayerBase> Profiles(int count) {
    std::vector<FakePlayerBase> profiles(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        profiles[static_cast<std::size_t>(i)].name = "Rider " + std::to_string(i + 1);
    return profiles;
}

TEST(OpponentRuns, PacesStretchTimeFromTheFirstShotAndKeepThePath) {
    const GhostData run = StraightRun(10, 500);
    const GhostData slow = AtPace(run, 1.25f);
    ASSERT_EQ(slow.ghostShots.size(), run.ghostShots.size());
    EXPECT_EQ(slow.ghostShots.front().timeMark, 500);
    // The first shot is the fixed point: 500 + 10000 * 1.25 = 13000. Scaling the marks themselves
    // would give 13125 and miss the tolerance.
    EXPECT_NEAR(slow.ghostShots.back().timeMark - 500, 12500, 0.5f);
    EXPECT_EQ(slow.ghostShots.back().posMark, run.ghostShots.back().posMark);

    struct Case {
        int profiles;
        bool withRun;
        std::size_t opponents;
    };
    // Three opponents is the cap, fewer profiles give fewer, and a run without shots gives none
    // however many profiles there are.
    for (const Case& c : {Case{5, true, 3}, Case{2, true, 2}, Case{0, true, 0}, Case{3, false, 0}}) {
        const auto opponents = MakeOpponents(c.withRun ? run : GhostData{}, Profiles(c.profiles));
        ASSERT_EQ(opponents.size(), c.opponents) << c.profiles << " profiles";
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            EXPECT_EQ(opponents[i].name, "Rider " + std::to_string(i + 1));
            EXPECT_NEAR(GhostSeconds(opponents[i].run), 10 * kOpponentPaces[i], 0.01f);
        }
    }
}

TEST(OpponentGhosts, LabelledRidersWaitForTheClockRideAtTheirPaceAndLeaveAtTheirEnd) {
    RaceHarness h(FlatLevel(), 2);
    auto* opponents = h.engine.FindObjectOfType<OpponentGhosts>();
    ASSERT_NE(opponents, nullptr) << "the race scene has them";

    RaceRequest request = RaceRequest::Current(h.data->player());
    request.opponents = MakeOpponents(StraightRun(2), Profiles(4));
    h.race->StartRoutine(h.race->StartLevel(request));
    // The level starts in a routine that needs some steps, so the riders are read only once the
    // rig exists.
    ASSERT_TRUE(h.StepUntil([&] { return h.Rig() != nullptr; }, 5));
    h.Step(1);
    ASSERT_EQ(opponents->riders().size(), 3u) << "three at most";
    for (const auto& rider : opponents->riders()) {
        EXPECT_EQ(rider.ghost->transform().position(), glm::vec3(0, 7, 0))
            << "at the start until the clock runs";
        EXPECT_EQ(rider.label->gameObject().GetComponentInChildren<tf::Text>()->text, rider.opponent->name);
    }

    ASSERT_TRUE(h.StepUntil([&] { return h.race->isStart; }, 5));
    h.Step(60);
    const auto& riders = opponents->riders();
    // A smaller pace is a faster ride, and the list runs from quickest to slowest.
    EXPECT_GT(riders[0].ghost->transform().position().x, riders[1].ghost->transform().position().x);
    EXPECT_GT(riders[1].ghost->transform().position().x, riders[2].ghost->transform().position().x);
    EXPECT_NEAR(riders[1].ghost->transform().position().x, 6.0f / kOpponentPaces[1], 0.3f);

    h.race->PauseGame(true);
    const float held = riders[2].ghost->transform().position().x;
    h.Step(30);
    EXPECT_EQ(riders[2].ghost->transform().position().x, held) << "a pause holds them";
    h.race->PauseGame(false);

    h.Step(60); // 2 s of race: the quickest run (1.92 s) has ended, the others ride on
    // A rider whose run is over stays in the list, so the indices keep their meaning; its ghost
    // and label are just switched off.
    EXPECT_FALSE(riders[0].riding);
    EXPECT_FALSE(riders[0].ghost->activeSelf());
    EXPECT_FALSE(riders[0].label->gameObject().activeSelf());
    EXPECT_TRUE(riders[2].riding);
}

} // namespace
} // namespace Pellam::test
