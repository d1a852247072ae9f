// The daily-login calendar rules.
#include "data/DailyLogin.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// Checks how the login streak and the daily reward flags change for a given last claim, last login
// and current time. A table of cases prepares a fresh player each time, applies the daily check
// once and compares the record afterwards; a second test follows the streak past day seven. All
// dates fall in March 2024 in UTC apart from the two extreme values, so At(10, 23) is the 10th at
// 23:00. No real clock is read, as the current time is passed in.
DateTime At(int day, int hour) {
    return DateTime::UtcFromCivil(2024, 3, day, hour, 0, 0);
}

TEST(DailyLoginTest, StreakFollowsClaimDaysAndCalendarDays) {
    struct Case {
        const char* what;
        DateTime lastClaim, lastLogin, now;
        // claimed becomes the player's dailyReward, which decides between a step forward and the
        // same day again; resetDaily is passed on to the check.
        bool claimed, resetDaily;
        int expectDay;
        bool expectReset; ///< the day was opened anew (ResetDaily)
        bool expectShown; ///< dailyRewardShow afterwards (it starts set)
    };
    // From 23:00 to 01:00 is two hours but a new calendar day, so a claimed day 3 becomes 4
    // whatever resetDaily says. From a whole day on, resetDaily starts again at 1. A claim dated
    // after now changes neither the day nor the flags, and a claim made today with a login
    // yesterday clears just the shown flag.
    const Case cases[] = {
        {"same day after a claim", At(10, 8), At(10, 8), At(10, 20), true, false, 3, false, true},
        {"next calendar day, under 24 h, claimed", At(10, 23), At(10, 23), At(11, 1), true, false, 4, true,
         false},
        {"next calendar day, under 24 h, not claimed", At(10, 23), At(10, 23), At(11, 1), false, false, 3,
         true, false},
        {"next calendar day ignores resetDaily", At(10, 23), At(10, 23), At(11, 1), true, true, 4, true,
         false},
        {"a whole day, claimed", At(10, 8), At(10, 8), At(11, 9), true, false, 4, true, false},
        {"a whole day, not claimed", At(10, 8), At(10, 8), At(11, 9), false, false, 3, true, false},
        {"a whole day with resetDaily", At(10, 8), At(10, 8), At(11, 9), true, true, 1, true, false},
        {"three days missed: one step", At(10, 8), At(10, 8), At(13, 9), true, false, 4, true, false},
        {"three days missed with resetDaily", At(10, 8), At(10, 8), At(13, 9), true, true, 1, true, false},
        {"never claimed", DateTime::MinValue(), At(10, 8), At(10, 9), false, false, 3, true, false},
        {"login yesterday, claim today", At(11, 1), At(10, 22), At(11, 9), true, false, 3, false, false},
        {"clock moved back a day", At(12, 8), At(12, 8), At(11, 8), true, false, 3, false, true},
        {"claim on the last day there is", DateTime::Utc(DateTime::MaxTicks),
         DateTime::Utc(DateTime::MaxTicks), At(10, 8), true, false, 3, false, true},
    };
    for (const Case& c : cases) {
        PlayerModel player;
        // Starting at 3 keeps the outcomes apart: 4 is a step, 3 is no change and 1 is a new
        // start.
        player.dayLogin = 3;
        player.dailyReward = c.claimed;
        player.dailyRewardShow = true;
        player.dailyGacha = 0;
        player.lastClaim = c.lastClaim;
        player.lastLogin = c.lastLogin;
        ApplyDailyLogin(player, c.now, c.resetDaily);
        EXPECT_EQ(player.dayLogin, c.expectDay) << c.what;
        // The gacha count starts at 0, so a 1 together with an open reward shows that the day was
        // opened anew.
        EXPECT_EQ(player.dailyGacha == 1 && !player.dailyReward, c.expectReset) << c.what;
        EXPECT_EQ(player.dailyRewardShow, c.expectShown) << c.what;
        // Holds in every case, even when the clock has moved back and now is earlier than the
        // stored login.
        EXPECT_EQ(player.lastLogin, c.now) << c.what;
    }
}

TEST(DailyLoginTest, StreakIsNotCappedAtSeven) {
    PlayerModel player;
    player.dayLogin = 7;
    player.dailyReward = true;
    player.lastClaim = At(1, 8);
    // 25 hours after a claimed day 7, so the streak steps to 8, and the daily screen is no longer
    // offered.
    ApplyDailyLogin(player, At(2, 9), false);
    EXPECT_EQ(player.dayLogin, 8);
    EXPECT_FALSE(player.ShowDaily());
}

} // namespace
} // namespace Pellam::test
