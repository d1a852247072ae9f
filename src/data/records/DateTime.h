#pragma once
/// DateTime: an instant as the save file stores it: `ticks` of 100 ns since 0001-01-01 00:00 and a
/// `kind` (0 unspecified, 1 UTC, 2 local). The game writes UTC; the never-set minimum is {0, 0}.
/// Calendar helpers work on whole days of the ticks and never overflow near the year 9999.

#include <compare>
#include <cstdint>

namespace Pellam {

struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000; ///< 1970-01-01 00:00
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;     ///< 9999-12-31 23:59:59.9999999
    static constexpr int KindUnspecified = 0;
    static constexpr int KindUtc = 1;
    static constexpr int KindLocal = 2;

    std::int64_t ticks = 0;
    int kind = KindUnspecified;

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime Utc(std::int64_t ticks) { return {ticks, KindUtc}; }
    /// A UTC instant from a calendar date and time of day; the date must lie in 1..9999.
    static DateTime UtcFromCivil(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                                 int second = 0);

    /// Whole days since 0001-01-01 (the calendar date as a number).
    constexpr std::int64_t DayNumber() const { return ticks / TicksPerDay; }
    /// Midnight of the same calendar day, same kind.
    constexpr DateTime Date() const { return {DayNumber() * TicksPerDay, kind}; }

    friend constexpr bool operator==(const DateTime&, const DateTime&) = default;
};

/// Whole days from `from` to `to`, truncated toward zero (negative when `to` is earlier); kinds are ignored.
constexpr std::int64_t WholeDaysBetween(DateTime from, DateTime to) {
    return (to.ticks - from.ticks) / DateTime::TicksPerDay;
}

/// Calendar days from the date of `from` to the date of `to`.
constexpr std::int64_t CalendarDaysBetween(DateTime from, DateTime to) {
    return to.DayNumber() - from.DayNumber();
}

} // namespace Pellam
