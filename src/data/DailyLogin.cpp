#include "data/records/Saturating.h"
#include "data/DailyLogin.h"

namespace Pellam {

void ApplyDailyLogin(PlayerModel& player, DateTime now, bool resetDaily) {
    // Day numbers instead of "date + 1 day": a claim dated on the last representable day stays valid.
    if (WholeDaysBetween(player.lastClaim, now) >= 1) {
        if (resetDaily)
            player.dayLogin = 1;
        else if (player.dailyReward)
            Increment(player.dayLogin);
        player.ResetDaily();
    } else if (CalendarDaysBetween(player.lastClaim, now) == 1) {
        if (player.dailyReward) Increment(player.dayLogin);
        player.ResetDaily();
    }
    if (CalendarDaysBetween(player.lastLogin, now) >= 1) player.dailyRewardShow = false;
    player.lastLogin = now;
}

} // namespace Pellam
