/*
 * Checks numeric settings against a table of ranges, then against pairs whose first value may not
 * exceed the second, and overwrites what fails. Table rows hold member pointers, so one loop can
 * read, print and copy float and int32 fields alike. A replacement comes from the caller's
 * fallback where that passes the same check, else from a default-constructed RemoteConfig. Each
 * repair logs the rejected value before replacing it.
 */
#include "data/records/RemoteConfigRanges.h"

#include "engine/Log.h"

#include <array>
#include <fmt/format.h>
#include <variant>

namespace Pellam {
namespace {

using Member = std::variant<float RemoteConfig::*, std::int32_t RemoteConfig::*>;

struct RangedKey {
    std::string_view key;
    Member member;
    RemoteRange range;
};

// Seconds are capped at an hour (a day for the pacing of adverts), counts and levels well above
// anything a catalogue holds. Zero is allowed where it means "never" or "at once".
const std::array<RangedKey, 16> kRanges = {{
    {"TimeLoadNative", &RemoteConfig::TimeLoadNative, {1, 3600}}, // 0 would reload every frame
    {"BannerSizeScale", &RemoteConfig::BannerSizeScale, {0.1, 2}},
    {"InterStartFromLevel", &RemoteConfig::InterStartFromLevel, {0, 100000}},
    {"DurationBetweenAds", &RemoteConfig::DurationBetweenAds, {0, 86400}},
    {"TimeFirstInter", &RemoteConfig::TimeFirstInter, {0, 86400}},
    {"TimeLoadOpenAds", &RemoteConfig::TimeLoadOpenAds, {0, 60}},
    {"TimeAutoCloseAge", &RemoteConfig::TimeAutoCloseAge, {1, 600}},
    {"TimeShowCloseAge", &RemoteConfig::TimeShowCloseAge, {0, 60}},
    {"TimeLoadInter", &RemoteConfig::TimeLoadInter, {0, 60}},
    {"LevelRate", &RemoteConfig::LevelRate, {0, 100000}},
    {"BonusRate", &RemoteConfig::BonusRate, {0, 1000000}},
    {"LevelAdsBonus", &RemoteConfig::LevelAdsBonus, {0, 1000}}, // 0: never the bonus multiplier
    {"LogLevelDetail", &RemoteConfig::LogLevelDetail, {0, 100000}},
    {"TimeUpValue", &RemoteConfig::TimeUpValue, {1, 3600}}, // 0: time is up on every step
    {"TimeUpExtra", &RemoteConfig::TimeUpExtra, {1, 3600}},
    {"MaxRevive", &RemoteConfig::MaxRevive, {0, 100}},
}};

/// `low` may not exceed `high`.
struct Order {
    // Refers to a row of kRanges, which must stay defined above kOrders. Rows are picked by index
    // there (14 is TimeUpExtra, 13 is TimeUpValue), so inserting or moving rows means updating
    // those numbers.
    const RangedKey& low;
    const RangedKey& high;
};
// Above the limit a revive would turn the race clock negative.
const std::array<Order, 1> kOrders = {{{kRanges[14], kRanges[13]}}};

double Get(const RemoteConfig& config, const Member& member) {
    // A double holds each float and int32 exactly, so the comparison loses nothing: 0.1f widens to
    // about 0.1000000015 and still passes the lower bound 0.1.
    return std::visit([&](auto field) { return static_cast<double>(config.*field); }, member);
}

std::string Text(const RemoteConfig& config, const Member& member) {
    // Formats the field in its own type, so a float 0.7 is logged as 0.7 and not as its widened
    // digits.
    return std::visit([&](auto field) { return fmt::format("{}", config.*field); }, member);
}

void Copy(RemoteConfig& to, const RemoteConfig& from, const Member& member) {
    std::visit([&](auto field) { to.*field = from.*field; }, member);
}

bool InRange(const RemoteConfig& config, const RangedKey& key) {
    // NaN fails both comparisons in Contains, so it counts as out of range and is replaced.
    return key.range.Contains(Get(config, key.member));
}

bool InOrder(const RemoteConfig& config, const Order& order) {
    return Get(config, order.low.member) <= Get(config, order.high.member);
}

/// `fallback` where it is sound itself, else the constructor defaults.
const RemoteConfig& SoundFallback(const RemoteConfig& fallback, bool sound) {
    // Static because a reference to it is returned and must outlive the call.
    static const RemoteConfig constructed;
    return sound ? fallback : constructed;
}

int RepairRanges(RemoteConfig& config, const RemoteConfig& fallback, std::string_view tag) {
    int repaired = 0;
    for (const RangedKey& key : kRanges) {
        if (InRange(config, key)) continue;
        // Judged key by key: one bad value in the fallback does not discard its other values.
        const RemoteConfig& source = SoundFallback(fallback, InRange(fallback, key));
        tf::Log::Warning(fmt::format(
            "{}{}", tag,
            OutOfRangeMessage(key.key, Text(config, key.member), key.range, Text(source, key.member))));
        Copy(config, source, key.member);
        ++repaired;
    }
    return repaired;
}

int RepairOrders(RemoteConfig& config, const RemoteConfig& fallback, std::string_view tag) {
    int repaired = 0;
    for (const Order& order : kOrders) {
        if (InOrder(config, order)) continue;
        // The ranges are checked again because this pair is copied after the range pass, and
        // nothing later would catch a bad value.
        const bool sound =
            InOrder(fallback, order) && InRange(fallback, order.low) && InRange(fallback, order.high);
        const RemoteConfig& source = SoundFallback(fallback, sound);
        tf::Log::Warning(fmt::format("{}{}: {} is above {} {}; the defaults {} and {} are kept", tag,
                                     order.low.key, Text(config, order.low.member), order.high.key,
                                     Text(config, order.high.member), Text(source, order.low.member),
                                     Text(source, order.high.member)));
        // Both fields come from the same source, since replacing one may not restore the order:
        // with limit 20 and extra 30, taking only the extra from a fallback of 60 and 50 would
        // leave 50 above 20.
        Copy(config, source, order.low.member);
        Copy(config, source, order.high.member);
        repaired += 2;
    }
    return repaired;
}

} // namespace

std::optional<RemoteRange> RemoteRangeOf(std::string_view key) {
    for (const RangedKey& ranged : kRanges)
        if (ranged.key == key) return ranged.range;
    return std::nullopt;
}

std::string OutOfRangeMessage(std::string_view key, std::string_view value, const RemoteRange& range,
                              std::string_view kept) {
    return fmt::format("{}: {} is outside {} to {}; the default {} is kept", key, value, range.min, range.max,
                       kept);
}

int KeepRemoteInRange(RemoteConfig& config, const RemoteConfig& fallback, std::string_view tag) {
    // Ranges go first because such a repair can itself break the order: with TimeUpValue 0,
    // TimeUpExtra 40 and a default fallback, this pass sets the limit to 30, and the next finds 40
    // above 30 and resets both to 30.
    const int repaired = RepairRanges(config, fallback, tag);
    return repaired + RepairOrders(config, fallback, tag);
}

} // namespace Pellam
