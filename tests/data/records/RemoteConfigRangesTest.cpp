// The valid ranges of the remote settings: a record put back in range, value by value and pair by pair.
#include "data/records/RemoteConfigRanges.h"

#include "engine/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Pellam::test {
namespace {

// One way to spoil a sound record. spoil is a plain function pointer, so the lambdas in the table
// cannot capture anything. repaired is the number of values put back, not of warnings.
struct RepairCase {
    const char* name;
    void (*spoil)(RemoteConfig&);
    const char* logged; ///< part of the warning
    int repaired;
};

TEST(RemoteConfigRangesTest, OutOfRangeValuesTakeTheFallbackAndAreLogged) {
    // In "revive beyond the limit" 90 is a valid TimeUpExtra by itself but exceeds the TimeUpValue
    // of 40. Neither value can be singled out as the wrong one, so both are replaced and the count
    // is 2.
    const RepairCase cases[] = {
        {"negative revives", [](RemoteConfig& c) { c.MaxRevive = -1; },
         "saved MaxRevive: -1 is outside 0 to 100; the default 4 is kept", 1},
        {"no time limit", [](RemoteConfig& c) { c.TimeUpValue = 0; },
         "saved TimeUpValue: 0 is outside 1 to 3600; the default 40 is kept", 1},
        {"not a number", [](RemoteConfig& c) { c.TimeLoadInter = std::numeric_limits<float>::quiet_NaN(); },
         "saved TimeLoadInter: nan is outside 0 to 60; the default 6 is kept", 1},
        {"tiny banner", [](RemoteConfig& c) { c.BannerSizeScale = 1e-07f; },
         "saved BannerSizeScale: 1e-07 is outside 0.1 to 2", 1},
        {"revive beyond the limit", [](RemoteConfig& c) { c.TimeUpExtra = 90; },
         "saved TimeUpExtra: 90 is above TimeUpValue 40; the defaults 20 and 40 are kept", 2},
        {"two at once", [](RemoteConfig& c) { c.LevelAdsBonus = -5, c.BonusRate = 2000000; },
         "saved LevelAdsBonus: -5 is outside 0 to 1000", 2},
    };
    // These values differ from the constructor defaults (4 revives instead of 3, times 40 and 20
    // instead of 30 and 30), so the result shows that the given fallback was used.
    RemoteConfig fallback;
    fallback.MaxRevive = 4;
    fallback.TimeUpValue = 40;
    fallback.TimeUpExtra = 20;
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The record starts equal to the fallback, so equality after the repair means that the
        // spoiled fields came back and nothing else moved.
        RemoteConfig config = fallback;
        c.spoil(config);
        tf::Log::SetEcho(false);
        tf::LogCapture log;
        EXPECT_EQ(KeepRemoteInRange(config, fallback, "saved "), c.repaired);
        EXPECT_EQ(config, fallback);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().front());
    }
}

TEST(RemoteConfigRangesTest, AnUnsoundFallbackGivesWayToTheConstructorDefaults) {
    RemoteConfig fallback;
    // The fallback may be bad itself. -3 revives is out of range in both records, and 25 above 10
    // breaks the pair, so neither can be repaired from here and the values of a new RemoteConfig
    // are used.
    fallback.MaxRevive = -3;
    fallback.TimeUpValue = 10;
    fallback.TimeUpExtra = 25; // each in range, out of order
    RemoteConfig config = fallback;
    config.TimeUpValue = 5;
    tf::Log::SetEcho(false);
    tf::LogCapture log;
    KeepRemoteInRange(config, fallback, "");
    EXPECT_EQ(config, RemoteConfig{});
}

TEST(RemoteConfigRangesTest, EveryDefaultIsInRangeAndLeftAlone) {
    RemoteConfig config;
    config.TimeUpValue = 3600; // the ends of a range are in it
    // The lower end of the revive range: 0 is a valid setting and must not be taken for a missing
    // value.
    config.MaxRevive = 0;
    const RemoteConfig before = config;
    tf::LogCapture log;
    EXPECT_EQ(KeepRemoteInRange(config, RemoteConfig{}, ""), 0);
    EXPECT_EQ(config, before);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(RemoteRangeOf("MaxRevive"));
    // Only numeric settings have a range; a switch or a text yields an empty result, not an
    // unlimited range.
    EXPECT_FALSE(RemoteRangeOf("UseTimeUp"));
    EXPECT_FALSE(RemoteRangeOf("Version"));
}

} // namespace
} // namespace Pellam::test
