// Defaults and derived values of the game's records.
#include "data/catalogue/CustomModel.h"
#include "data/catalogue/LevelModel.h"
#include "data/catalogue/RewardModel.h"
#include "data/catalogue/UpgradeItem.h"
#include "data/records/PlayerModel.h"

#include <gtest/gtest.h>
#include <regex>

namespace Pellam::test {
namespace {

TEST(PlayerModelTest, ResetDataSetsEveryDefault) {
    PlayerModel player;
    // The record is dirtied first, so the checks below show that ResetData clears old values and
    // does not merely rely on a new record.
    player.currentGold = 500;
    player.listCar.items.push_back({});
    player.listCar.capacity = 4;
    player.remoteConfig.MaxRevive = 9;
    const DateTime now = DateTime::UtcFromCivil(2024, 5, 6, 7, 8, 9);
    // The time and the name number are passed in, which makes the result repeatable: 42 becomes
    // KT00042 and lastLogin equals the given time exactly.
    player.ResetData(now, 42);

    EXPECT_EQ(player.name, "KT00042");
    EXPECT_EQ(player.lastLogin, now);
    // The last claim gets the earliest possible time, not the current one that lastLogin takes.
    EXPECT_EQ(player.lastClaim, DateTime::MinValue());
    EXPECT_EQ(player.currentGold, 0);
    EXPECT_EQ(player.dayLogin, 1);
    EXPECT_EQ(player.dailyGacha, 1);
    EXPECT_EQ(player.currentCar, 1);
    EXPECT_EQ(player.currentLevel, 1);
    EXPECT_EQ(player.currentMode, 1);
    EXPECT_EQ(player.currentWheel, 1);
    EXPECT_EQ(player.currentVolant, 1);
    EXPECT_EQ(player.quality, 3);
    EXPECT_EQ(player.sound, 1.0f);
    EXPECT_EQ(player.music, 1.0f);
    EXPECT_TRUE(player.vibrate);
    EXPECT_TRUE(player.firstStart);
    EXPECT_EQ(player.isCarState, CUSTOMIZE_SELECT::None);
    EXPECT_EQ(player.listCar, SavedList<CarModelSave>{});
    EXPECT_EQ(player.remoteConfig, RemoteConfig{});
}

TEST(PlayerModelTest, NickNameKeepsFiveDigits) {
    const std::regex form("KT[0-9]{5}");
    // NameNumberLimit is exclusive. Its predecessor is the largest number tried and must still fit
    // five digits; regex_match needs the whole name to fit, so a sixth digit would fail.
    for (int number : {0, 7, 12345, PlayerModel::NameNumberLimit - 1}) {
        const std::string name = PlayerModel::NickName(number);
        EXPECT_TRUE(std::regex_match(name, form)) << name;
    }
    EXPECT_EQ(PlayerModel::NickName(7), "KT00007");
}

TEST(RemoteConfigTest, DefaultsMatchTheShippedSettings) {
    // Writing the defaults out a second time is deliberate: changing one in the record has to be
    // confirmed here as well.
    const RemoteConfig config;
    EXPECT_EQ(config.Version, "1.0");
    EXPECT_FALSE(config.ShowUMP);
    EXPECT_TRUE(config.UseAdmobInter && config.UseAdmobReward && config.UseAdmobBanner &&
                config.UseAdmobMrec);
    EXPECT_FALSE(config.UseAdverty);
    EXPECT_FLOAT_EQ(config.TimeLoadNative, 15);
    EXPECT_FLOAT_EQ(config.BannerSizeScale, 0.7f);
    EXPECT_TRUE(config.ShowInter);
    EXPECT_FALSE(config.InterStartLevel);
    EXPECT_EQ(config.InterStartFromLevel, 100);
    EXPECT_FLOAT_EQ(config.DurationBetweenAds, 0);
    EXPECT_FLOAT_EQ(config.TimeFirstInter, 1);
    EXPECT_FLOAT_EQ(config.TimeLoadOpenAds, 5);
    EXPECT_FLOAT_EQ(config.TimeAutoCloseAge, 10);
    EXPECT_FLOAT_EQ(config.TimeShowCloseAge, 0.5f);
    EXPECT_FLOAT_EQ(config.TimeLoadInter, 6);
    EXPECT_FALSE(config.ShowLevel);
    EXPECT_TRUE(config.UseTutorial);
    EXPECT_EQ(config.LevelRate, 5);
    EXPECT_EQ(config.BonusRate, 5000);
    EXPECT_EQ(config.LevelAdsBonus, 5);
    EXPECT_EQ(config.LogLevelDetail, 10);
    EXPECT_FALSE(config.UseTimeUp);
    // Both times are 30 by default, so the extra time is not above the limit, which is the order
    // KeepRemoteInRange asks of this pair.
    EXPECT_FLOAT_EQ(config.TimeUpValue, 30);
    EXPECT_FLOAT_EQ(config.TimeUpExtra, 30);
    EXPECT_EQ(config.MaxRevive, 3);
}

TEST(PlayerModelTest, ShowDailyNeedsNothingClaimedOrShownBeforeDaySeven) {
    struct Case {
        int dayLogin;
        bool claimed, shown, expected;
    };
    // Day 6 is the last day that can show the reward and day 7 the first that cannot. The two rows
    // for day 3 set one flag each, so either flag alone must be enough to stop it.
    for (const Case& c :
         {Case{1, false, false, true}, Case{6, false, false, true}, Case{7, false, false, false},
          Case{12, false, false, false}, Case{3, true, false, false}, Case{3, false, true, false}}) {
        PlayerModel player;
        player.dayLogin = c.dayLogin;
        player.dailyReward = c.claimed;
        player.dailyRewardShow = c.shown;
        EXPECT_EQ(player.ShowDaily(), c.expected) << c.dayLogin << c.claimed << c.shown;
    }
}

TEST(PlayerModelTest, ResetDailyOpensANewDay) {
    PlayerModel player;
    player.dailyReward = player.dailyRewardShow = true;
    player.dailyGacha = 0;
    // ResetDaily clears the day's flags and restores one gacha but does not count the login day,
    // so dayLogin must stay 4.
    player.dayLogin = 4;
    player.ResetDaily();
    EXPECT_FALSE(player.dailyReward);
    EXPECT_FALSE(player.dailyRewardShow);
    EXPECT_EQ(player.dailyGacha, 1);
    EXPECT_EQ(player.dayLogin, 4);
}

TEST(ProgressRecordTest, NewEntriesHaveTheirDefaults) {
    // The defaults differ between the records: a new level or bike entry has ID 1 and is unlocked,
    // while a new item entry has ID 0 and is locked. Code that adds an item entry must set both
    // fields itself.
    EXPECT_EQ(LevelModelSave{}, (LevelModelSave{1, 0, 0, 0, 0, true, true, LEVEL_MODE::CLASSIC}));
    EXPECT_EQ(CarModelSave{}, (CarModelSave{1, 0, 0, true, 0, true}));
    EXPECT_EQ(CustomModelSave{}, (CustomModelSave{0, false, 0, 0, true}));
}

TEST(CatalogueRecordTest, ConstructorDefaults) {
    const CustomModel item(5);
    EXPECT_EQ(item.ID, 5);
    EXPECT_EQ(item.Price, 0);
    EXPECT_TRUE(item.Name.empty());
    const LevelModel level;
    EXPECT_EQ(level.Theme, THEME_NAME::AUTUMN);
    EXPECT_EQ(level.Scene, "Level City");
    // An untouched reward is a free prize of 100 gold. Code may rely on that and set only Value to
    // grant another amount of gold.
    const RewardModel reward;
    EXPECT_EQ(reward.Type, REWARD_TYPE::GOLD);
    EXPECT_EQ(reward.Value, 100);
    EXPECT_EQ(reward.Name, "Gold");
    EXPECT_EQ(reward.Color, Colour(1, 1, 1, 1));
    EXPECT_TRUE(reward.IsFree);
}

// By default the price rises by 100 a level from 1000, so level 3 costs 1300. The value rises by 2
// a level, and level 10 is the first that counts as full, which is why CurrentValue(10) equals
// MaxValue().
TEST(UpgradeItemTest, DefaultCurve) {
    const UpgradeItem item("Engine");
    EXPECT_EQ(item.name, "Engine");
    EXPECT_EQ(item.Price(0), 1000);
    EXPECT_EQ(item.Price(3), 1300);
    EXPECT_FLOAT_EQ(item.ValueStep(), 2);
    EXPECT_FLOAT_EQ(item.CurrentValue(10), 270);
    EXPECT_FLOAT_EQ(item.MaxValue(), 270);
    // The gain per level is the same everywhere, even at level 25, beyond the maximum.
    for (int level : {0, 4, 9, 25})
        EXPECT_FLOAT_EQ(item.ChangedValue(level), 2) << level;
    EXPECT_EQ(item.RewardPoint(3), 150);
    EXPECT_FALSE(item.IsMax(9));
    EXPECT_TRUE(item.IsMax(10));
}

TEST(UpgradeItemTest, PriceFloorsTheScaledStep) {
    UpgradeItem item("Nitro");
    // 1.25 has an exact binary form, so the product is exactly 123.75 and the test shows the cut
    // alone: rounding to nearest would give 1124.
    item.priceScale = 1.25f;
    item.priceStep = 99;
    EXPECT_EQ(item.Price(1), 1123); // 1.25 * 99 + 1000 = 1123.75
}

TEST(DateTimeTest, CalendarDaysAndWholeDays) {
    // The two times are two hours apart but lie on either side of midnight: no whole day has
    // passed, yet the calendar day has changed.
    const DateTime claim = DateTime::UtcFromCivil(2024, 2, 28, 23, 0, 0);
    const DateTime nextMorning = DateTime::UtcFromCivil(2024, 2, 29, 1, 0, 0);
    EXPECT_EQ(WholeDaysBetween(claim, nextMorning), 0);
    EXPECT_EQ(CalendarDaysBetween(claim, nextMorning), 1);
    // Swapping the arguments gives minus two hours, which is still 0 whole days; rounding down
    // would give -1.
    EXPECT_EQ(WholeDaysBetween(nextMorning, claim), 0);
    // 2024 is a leap year, so 29 February lies in between and the distance is 2 days, not 1.
    EXPECT_EQ(CalendarDaysBetween(claim, DateTime::UtcFromCivil(2024, 3, 1)), 2);
    // Ticks count from the first day of year 1, and the last valid tick still falls on the last
    // day of 9999. Both ends must survive the calendar conversion.
    EXPECT_EQ(DateTime::UtcFromCivil(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::UtcFromCivil(1970, 1, 1).ticks, DateTime::UnixEpochTicks);
    EXPECT_EQ(nextMorning.Date(), DateTime::UtcFromCivil(2024, 2, 29));
    EXPECT_EQ(DateTime::Utc(DateTime::MaxTicks).Date(), DateTime::UtcFromCivil(9999, 12, 31));
}

} // namespace
} // namespace Pellam::test
