/*
 * Gives the save tests two records to encode and compare. ProgressPlayer starts from NewPlayer and
 * overrides fields, so a change to NewPlayer or ResetData can reach both. The values must stay
 * equal to those in the stored vectors, because the tests compare the encoded bytes. Entries go
 * straight into items, without setting a list's capacity or version.
 */
#pragma once
// Player records built in code the way the game builds them (lists filled entry by entry), holding
// the values of the Mono-written vectors new.gd and progress.gd.

#include "data/records/PlayerModel.h"

namespace savetest {

inline constexpr std::int64_t kLastLoginTicks = 639317106000000000;

inline Pellam::PlayerModel NewPlayer() {
    Pellam::PlayerModel player;
    player.ResetData(Pellam::DateTime::Utc(kLastLoginTicks), 4217);
    return player;
}

inline Pellam::PlayerModel ProgressPlayer() {
    using namespace Pellam;
    PlayerModel p = NewPlayer();
    p.age = 18;
    p.sound = 0;
    p.driveDirect = DriveDirect::Right;
    p.driveType = DriveMobile::Button;
    p.currentGold = 123456;
    p.currentCar = 3;
    p.currentChar = 2;
    p.currentHelmet = 4;
    p.currentLevel = 7;
    p.currentWheel = 2;
    p.isLuckySpinCustom = true;
    p.isCarState = CUSTOMIZE_SELECT::Car;
    p.chooseAge = p.chooseLang = true;
    p.firstStart = false;
    p.completeCount = 6;
    p.failCount = 11;
    p.dayLogin = 3;
    p.dailyReward = true;
    // This is 9.5 hours before kLastLoginTicks: the difference of 342000000000 ticks of 100 ns is
    // 34200 seconds.
    p.lastClaim = DateTime::Utc(639316764000000000);
    p.freeCoin = 2;
    p.remoteConfig.Version = "1.2.3";
    p.remoteConfig.UseTimeUp = true;
    p.remoteConfig.TimeUpValue = 45.5f;
    for (int id = 1; id <= 7; ++id) {
        LevelModelSave level;
        level.ID = id;
        level.Time = 10.25f * static_cast<float>(id);
        // Stars run 1, 2, 3, 0, 1, 2, 3.
        level.Star = id % 4;
        level.FirstTime = id >= 6;
        p.levelData.items.push_back(level);
    }
    // These IDs repeat 1 to 3 from the loop above, so an ID alone does not identify an entry. The
    // list ends with ten entries.
    for (int id = 1; id <= 3; ++id) {
        LevelModelSave level;
        level.ID = id;
        level.Unlock = id == 1;
        level.Mode = LEVEL_MODE::MODERN;
        p.levelData.items.push_back(level);
    }
    for (int id = 1; id <= 5; ++id) {
        CarModelSave car;
        car.ID = id;
        car.Unlock = id <= 3;
        car.Color = id;
        car.Ads = id == 4 ? 2 : 0;
        car.Card = id == 5 ? 7 : 0;
        car.FreeLuckySpinCustom = id != 5;
        p.listCar.items.push_back(car);
    }
    // ID is set before fill runs, so the callbacks can derive other fields from it, as listChar
    // does for Card.
    auto items = [](SavedList<CustomModelSave>& list, int count, auto&& fill) {
        for (int id = 1; id <= count; ++id) {
            CustomModelSave item;
            item.ID = id;
            fill(item);
            list.items.push_back(item);
        }
    };
    items(p.listChar, 4, [](CustomModelSave& c) {
        c.Unlock = c.ID <= 2;
        c.Card = c.ID;
    });
    items(p.listColor, 8, [](CustomModelSave& c) { c.Unlock = true; });
    items(p.listVolant, 1, [](CustomModelSave& c) { c.Unlock = true; });
    items(p.listWheel, 4, [](CustomModelSave& c) {
        c.Unlock = c.ID <= 2;
        c.Ads = 1;
    });
    items(p.listHelmet, 6, [](CustomModelSave& c) { c.Unlock = c.ID == 1 || c.ID == 4; });
    return p;
}

} // namespace savetest
