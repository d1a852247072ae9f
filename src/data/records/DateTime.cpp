/*
 * Converts a UTC calendar date and time to ticks counted from midnight on 1 January of year 1.
 */
#include "data/records/DateTime.h"

#include <chrono>

namespace Pellam {

DateTime DateTime::UtcFromCivil(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const sys_days origin{std::chrono::year{1} / January / 1};
    // That first day gives 0 and 2 January of year 1 gives 1. The time of day is simply added, so
    // hour 24 lands on the next midnight.
    const std::int64_t days = (date - origin).count();
    const std::int64_t seconds = std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    return Utc(days * TicksPerDay + seconds * TicksPerSecond);
}

} // namespace Pellam
