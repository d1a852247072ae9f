#pragma once
/// The daily-login rules: how a start of the game at `now` moves the seven-day streak. Pure; the
/// data service applies it at load and saves. All times UTC.
///
/// - a whole day (24 h) or more since the last claim: a new claim day. With `resetDaily` the streak
///   restarts at day 1, otherwise it advances when the reward was claimed; then the day is reset.
/// - else, on the calendar day after the claim: the streak advances when claimed; the day is reset.
/// - a calendar day after the last login: the daily screen may show again.
/// - `lastLogin` becomes `now`.

#include "data/records/PlayerModel.h"

namespace Pellam {

void ApplyDailyLogin(PlayerModel& player, DateTime now, bool resetDaily);

} // namespace Pellam
