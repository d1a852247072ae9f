// The reward arithmetic of a finished race and the number texts of its offer; the level's best
// time after a finish.
#include "screens/result/CompleteReward.h"

#include "engine/Log.h"
#include "screens/result/BestTime.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// The total is the base gold plus the time reward plus the coin flips: 400 + 200 + 100 = 700, and
// with a negative time reward 150 - 25 + 50 = 175. The factor is 5 when the completion count is a
// multiple of levelAdsBonus, else 3. A count of 0 gets 3 and the free offer although 0 is a
// multiple too, and an interval of 0 turns the bonus off.
TEST(CompleteRewardTest, RewardTable) {
    const struct {
        const char* name;
        int baseGold, star, coinFlip, completeCount, levelAdsBonus;
        float time, total;
        int multiply;
        bool free;
    } cases[] = {
        {"400 gold, 3 stars, 2 flips", 400, 3, 100, 3, 5, 200, 700, 3, false},
        {"400 gold, 2 stars", 400, 2, 0, 3, 5, 100, 500, 3, false},
        {"400 gold, 1 star", 400, 1, 0, 3, 5, 0, 400, 3, false},
        {"300 gold, 1 star: no negative bonus", 300, 1, 0, 3, 5, 0, 300, 3, false},
        {"150 gold, 2 stars: the bonus goes negative", 150, 2, 50, 3, 5, -25, 175, 3, false},
        {"first completion ever", 400, 3, 0, 0, 5, 200, 600, 3, true},
        {"every fifth completion pays five times", 400, 3, 100, 5, 5, 200, 700, 5, false},
        {"tenth", 400, 3, 0, 10, 5, 200, 600, 5, false},
        {"sixth", 400, 3, 0, 6, 5, 200, 600, 3, false},
        {"bonus switched off", 400, 3, 0, 5, 0, 200, 600, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CompleteReward r =
            CompleteReward::Compute(c.baseGold, c.star, c.coinFlip, c.completeCount, c.levelAdsBonus);
        EXPECT_FLOAT_EQ(r.levelReward, static_cast<float>(c.baseGold));
        EXPECT_FLOAT_EQ(r.timeReward, c.time);
        EXPECT_FLOAT_EQ(r.totalReward, c.total);
        EXPECT_EQ(r.multiplyAds, c.multiply);
        EXPECT_EQ(r.adsFree, c.free);
    }
}

// Whole numbers show no decimals and others no trailing zeros. The seven digits of 1234567 must
// come out in full, where printf's %g would switch to an exponent.
TEST(CompleteRewardTest, GeneralNumberFormat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{2100, "2100"}, {3500, "3500"}, {412.5f, "412.5"},
                 {-25, "-25"},   {0, "0"},       {1234567, "1234567"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

// A stored 0 means no time yet and is taken quietly; a negative, infinite or NaN one counts as
// none too but is logged. The line reads minutes, seconds and hundredths, so 21.26 s is 00:21:26.
// An equal time does not beat the best, and a run of 0 or NaN leaves it alone.
TEST(BestTimeTest, TheFasterRunIsTheBestAndTheLineSaysSo) {
    const struct {
        const char* name;
        float stored, run, best;
        bool beaten, logged;
        const char* line;
    } cases[] = {
        {"FirstFinish", 0, 21.26f, 21.26f, true, false, "New best time: 00:21:26"},
        {"Faster", 25, 21.26f, 21.26f, true, false, "New best time: 00:21:26"},
        {"Slower", 20, 22.75f, 20, false, false, "Best time: 00:20:00. This run: 00:22:75"},
        {"AsFast", 20, 20, 20, false, false, "Best time: 00:20:00. This run: 00:20:00"},
        {"StoredNegativeReadAsNone", -3, 30, 30, true, true, "New best time: 00:30:00"},
        {"StoredNotANumberReadAsNone", NAN, 30, 30, true, true, "New best time: 00:30:00"},
        {"StoredInfiniteReadAsNone", INFINITY, 30, 30, true, true, "New best time: 00:30:00"},
        {"RunWithoutATimeKeepsTheBest", 20, 0, 20, false, false, "Best time: 00:20:00"},
        {"NoTimeAtAll", 0, NAN, 0, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message logged by an earlier one cannot count for this
        // one.
        tf::LogCapture log;
        const BestTime best = BestTime::Record(c.stored, c.run);
        // NaN equals nothing, so this also proves that a run or stored time of NaN never comes
        // through as the best.
        EXPECT_FLOAT_EQ(best.best, c.best);
        EXPECT_EQ(best.beaten, c.beaten);
        EXPECT_EQ(best.Line(), c.line);
        EXPECT_EQ(log.Contains("is no time"), c.logged);
    }
}

} // namespace
} // namespace Pellam::test
