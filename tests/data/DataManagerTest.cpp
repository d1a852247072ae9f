// The data service: load sequence, saving, selections, lookups, unlocks and progression.
#include "DataTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>

namespace Pellam::test {
namespace {

/// A player record as a previous session left it, with lists in the catalogue's shape.
PlayerModel SavedPlayer() {
    // Goes through a real first start, so the lists have the entries and order that the merge
    // expects.
    DataService first;
    first.Load();
    PlayerModel saved = first.player();
    saved.name = "KT12345";
    saved.currentGold = 777;
    // Marker values that a fresh snapshot would not carry; the merge test uses the capacity to see
    // that saving replaced the list.
    saved.listCar.capacity = 8;
    saved.listCar.version = 11;
    saved.listChar = {};
    // Set after the assignment, which would otherwise overwrite it. It stands for a list stored as
    // null, not one that is merely empty.
    saved.listChar.isNull = true;
    return saved;
}

TEST(DataLoadTest, FirstStartCreatesSelectsAndSavesANewPlayer) {
    DataService service;
    tf::LogCapture log;
    // The routine runs up to its first wait inside this call, which is why the record is already
    // stored before a frame has passed.
    service.data->StartRoutine(service.data->DoLoadData());
    // Everything but the flag happens at once; the flag waits for the end of the frame.
    EXPECT_FALSE(service.data->dataLoaded);
    ASSERT_TRUE(service.store->stored);
    service.engine.Frame(1.0f / 60);
    EXPECT_TRUE(service.data->dataLoaded);
    // That line belongs to a record read from the store; here there was none.
    EXPECT_FALSE(log.Contains("Load data success"));

    const PlayerModel& player = service.player();
    EXPECT_TRUE(std::regex_match(player.name, std::regex("KT[0-9]{5}")));
    EXPECT_EQ(player.currentCar, 1);
    EXPECT_EQ(player.currentMode, 1);
    EXPECT_EQ(player.currentLevel, 1);
    EXPECT_EQ(player.currentChar, 2); // the lowest unlocked rider
    EXPECT_EQ(player.currentWheel, 1);
    EXPECT_EQ(player.currentHelmet, 1);
    EXPECT_EQ(player.lastLogin, service.clock.now);
    EXPECT_EQ(service.store->saveCount, 2); // the new record, then the daily check
    EXPECT_EQ(*service.store->stored, player);
    // The lists were filled from the content, so its unlock flags survive the merge.
    ASSERT_EQ(player.listCar.size(), 4u);
    // Index 2 is bike 3, so the list and the lookup below must agree.
    EXPECT_TRUE(player.listCar[2].Unlock);
    EXPECT_TRUE(service.data->GetCar(3, 0)->Unlock);
    EXPECT_EQ(player.levelData.size(), 8u);
    EXPECT_EQ(service.data->customs.size(), 6u);
    // The entry points at the service's own list and is not a copy, so changes made through it
    // reach the lookups.
    EXPECT_EQ(service.data->customs.front(), &*service.data->wheels);
}

TEST(DataLoadTest, AbsentAssetsKeepDefaultsAndLists) {
    Catalogue catalogue = TestCatalogue();
    catalogue.carData.reset();
    catalogue.charData.reset();
    // Locks the one wheel that is open at the start, so that the wheel list exists but offers
    // nothing to select.
    catalogue.wheelData->listItems[0].Unlock = false;
    DataService service(std::nullopt, catalogue);
    service.Load();
    // A missing list leaves the selection as it was, while a list with nothing unlocked sets it to
    // 0, as the wheel shows two lines down.
    EXPECT_EQ(service.player().currentCar, 1);   // default kept
    EXPECT_EQ(service.player().currentChar, 0);  // default kept
    EXPECT_EQ(service.player().currentWheel, 0); // no unlocked wheel
    EXPECT_TRUE(service.player().listCar.empty());
    EXPECT_EQ(service.data->CurrentCar(), nullptr);
    EXPECT_EQ(service.data->TotalCar(), 0);
    EXPECT_TRUE(service.data->GetBikeList().empty());
    EXPECT_EQ(service.data->customs.size(), 5u);
    EXPECT_EQ(service.data->GetChar(1), nullptr);
}

TEST(DataLoadTest, SavedRecordIsUsedAsReadAndMerged) {
    PlayerModel saved = SavedPlayer();
    // List positions start at 0 and IDs at 1, so entry 1 is bike 2 and entry 0 is bike 1.
    saved.listCar[1].Unlock = true; // bought bike 2
    saved.listCar[0].Color = 4;
    saved.levelData[1].Unlock = true;
    saved.levelData[1].Star = 2;
    saved.lastLogin = DateTime::UtcFromCivil(2024, 6, 10, 9, 0, 0); // earlier today
    saved.lastClaim = DateTime::UtcFromCivil(2024, 6, 10, 9, 5, 0);
    saved.dailyReward = true;
    saved.dailyRewardShow = true;
    DataService service(saved);
    tf::LogCapture log;
    service.Load();
    EXPECT_TRUE(log.Contains("Load data success"));
    EXPECT_EQ(service.player().name, "KT12345");
    EXPECT_EQ(service.player().currentGold, 777);
    EXPECT_TRUE(service.data->GetCar(2, 0)->Unlock);
    EXPECT_EQ(service.data->GetCar(1, 0)->CurrentColor, 4);
    EXPECT_EQ(service.data->GetLevel(2, 1)->Star, 2);
    EXPECT_FALSE(service.data->chars->listItems[1].Unlock); // the null rider list: nothing owned
    // Same calendar day: the streak and the shown flag stay.
    EXPECT_TRUE(service.player().dailyRewardShow);
    EXPECT_TRUE(service.player().dailyReward);
    // One save fewer than at a first start, because no new record had to be created.
    EXPECT_EQ(service.store->saveCount, 1); // only the daily check
    // The daily check's save replaced the lists with fresh snapshots.
    EXPECT_EQ(service.player().listCar.capacity, -1);
    EXPECT_FALSE(service.player().listChar.isNull);
}

TEST(DataLoadTest, SnapshotsRoundTripThroughTheStore) {
    DataService first;
    // Changes one value each in the bikes, helmets and levels, so that every list compared below
    // differs from its untouched content.
    first.Load();
    first.data->UnlockCar(4);
    first.data->GetCar(4, 0)->CurrentColor = 3;
    first.data->GetHelmet(2)->CurrentCard = 5;
    first.data->CurrentLevel()->Time = 38.25f;
    first.data->Save();

    DataService second(first.store->stored);
    // The daily check stamps the login time at load, so with another time the two player records
    // would differ.
    second.clock.now = first.clock.now;
    second.Load();
    EXPECT_EQ(second.player(), first.player());
    // Compares the live lists, which the second service rebuilt from its own content and the
    // stored snapshots.
    EXPECT_EQ(*second.data->cars, *first.data->cars);
    EXPECT_EQ(*second.data->levels, *first.data->levels);
    EXPECT_EQ(*second.data->helmets, *first.data->helmets);
}

TEST(DataLoadTest, FailedWritesAreLoggedAndRetried) {
    DataService service;
    service.store->failSaves = true;
    tf::LogCapture log;
    service.Load();
    EXPECT_TRUE(log.Contains("SAVE GAME ERROR"));
    // A store that cannot write does not hold up the start; the game goes on with the record in
    // memory.
    EXPECT_TRUE(service.data->dataLoaded);
    EXPECT_FALSE(service.store->stored);
    service.store->failSaves = false;
    service.player().currentGold = 50;
    // Save writes the whole current record, so the data from the failed attempts arrives along
    // with the new gold.
    service.data->Save();
    ASSERT_TRUE(service.store->stored);
    EXPECT_EQ(service.store->stored->currentGold, 50);
}

TEST(DataLoadTest, ResetDataClearsPrefsAndTheStore) {
    DataService service;
    service.Load();
    // Gives the reset something to clear, so the missing key below means that it was removed.
    service.engine.prefs().SetInt("music", 1);
    service.data->ResetData();
    EXPECT_FALSE(service.engine.prefs().HasKey("music"));
    EXPECT_FALSE(service.store->stored);
}

TEST(DataLoadTest, DailyCheckAtLoadAdvancesOnTheNextCalendarDay) {
    PlayerModel saved = SavedPlayer();
    saved.dayLogin = 2;
    saved.dailyReward = true;
    saved.lastClaim = DateTime::UtcFromCivil(2024, 6, 9, 23, 0, 0);
    saved.lastLogin = saved.lastClaim;
    DataService service(saved);
    // Two hours after the claim but on the next date, so the claimed day 2 becomes 3 and its
    // reward is open again.
    service.clock.now = DateTime::UtcFromCivil(2024, 6, 10, 1, 0, 0);
    service.Load();
    EXPECT_EQ(service.player().dayLogin, 3);
    EXPECT_FALSE(service.player().dailyReward);
    EXPECT_TRUE(service.data->ShowDaily());
    EXPECT_EQ(service.store->stored->lastLogin, service.clock.now);
}

TEST(DataServiceTest, FirstInstanceWinsAndLeavesOnDestroy) {
    DataService service;
    EXPECT_EQ(DataManager::Instance, service.data);
    tf::LogCapture log;
    DataManager& second = service.engine.CreateObject("Other").AddComponent<DataManager>();
    // The later service is logged and does not take the place of the first.
    EXPECT_EQ(DataManager::Instance, service.data);
    EXPECT_TRUE(log.Contains("a second data service"));
    EXPECT_EQ(DataManagerBase::SAVEFILE, "com.pellam.trailflip");
    service.engine.Destroy(service.data->gameObject());
    // Destroy takes effect with the frame, so the instance is looked at after it.
    service.engine.Frame(1.0f / 60);
    // The second service is still there but does not move up, so the instance stays empty.
    EXPECT_EQ(DataManager::Instance, nullptr);
    (void)second;
}

TEST(DataServiceTest, CurrentSelections) {
    DataService service;
    service.Load();
    DataManager& data = *service.data;
    PlayerModel& player = service.player();
    struct Case {
        int selection;
        int expectedId; ///< 0: none
    };
    // Zero and negative selections fall back to the first entry, 3 finds its own, and 9 is past
    // every list and gives none. The four kinds of selection follow the same rule.
    for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{3, 3}, Case{9, 0}}) {
        player.currentCar = player.currentWheel = player.currentChar = player.currentHelmet = c.selection;
        auto id = [](const auto* entry) { return entry ? entry->ID : 0; };
        EXPECT_EQ(id(data.CurrentCar()), c.expectedId) << c.selection;
        EXPECT_EQ(id(data.CurrentWheel()), c.expectedId) << c.selection;
        EXPECT_EQ(id(data.CurrentChar()), c.expectedId) << c.selection;
        EXPECT_EQ(id(data.CurrentHelmet()), c.expectedId) << c.selection;
    }
    player.currentMode = 2;
    player.currentLevel = 3;
    // The lookup takes the level first and the mode second.
    EXPECT_EQ(data.CurrentLevel(), data.GetLevel(3, 2));
    EXPECT_EQ(data.CurrentMode(), &data.levels->Modes[1]);
    player.currentLevel = 4; // mode 2 has levels 1-3
    EXPECT_EQ(data.CurrentLevel(), nullptr);
    player.currentLevel = 0;
    // Mode 2 is still selected, yet level 0 gives the first level of the first mode: this fallback
    // does not look at the selected mode.
    EXPECT_EQ(data.CurrentLevel(), &data.levels->Modes[0].levels[0]);
    player.currentMode = 5;
    // A mode has no such fallback: a number above the last one gives null.
    EXPECT_EQ(data.CurrentMode(), nullptr);
}

TEST(DataServiceTest, CountsAndGetCustom) {
    DataService service;
    service.Load();
    DataManager& data = *service.data;
    EXPECT_EQ(data.TotalCar(), 4);
    EXPECT_EQ(data.TotalCarUnlock(), 2);
    EXPECT_EQ(data.TotalMode(), 2);
    EXPECT_EQ(data.TotalLevel(), 8);
    EXPECT_EQ(data.TotalLevelUnlock(), 1);
    EXPECT_EQ(data.TotalColor(), 4);
    EXPECT_EQ(data.TotalVolant(), 1);
    EXPECT_EQ(data.TotalChar(), 3);
    EXPECT_EQ(data.TotalHelmet(), 4);
    EXPECT_EQ(data.TotalWheel(), 3);
    EXPECT_EQ(data.GetBikeList().size(), 4u);
    // The same address shows that the list is a view of the service's own entries, so it must not
    // be used after they are replaced.
    EXPECT_EQ(data.GetWheelList().data(), data.wheels->listItems.data());
    EXPECT_EQ(data.GetCustom(CUSTOM_TYPE::DECAL, 2), &data.decals->listItems[1]);
    EXPECT_EQ(data.GetCustom(CUSTOM_TYPE::DECAL, 3), nullptr);
    // Languages have no list in this lookup, so an ID that looks ordinary still gives null.
    EXPECT_EQ(data.GetCustom(CUSTOM_TYPE::LANGUAGE, 1), nullptr);
    EXPECT_EQ(data.GetColor(4), &data.colors->listItems[3]);
    EXPECT_EQ(data.GetVolant(1), &data.volants->listItems[0]);
    // Colour 1 names colour 2 as its base, so the result is the base's entry and not its own.
    EXPECT_EQ(data.BaseColor(1), data.GetColor(2));
    EXPECT_EQ(data.BaseColor(4), nullptr); // its BaseColor 9 names no colour
    // There are four colours, so 7 has no entry to take a base from.
    EXPECT_EQ(data.BaseColor(7), nullptr);
    // Without a mode the lookup uses mode 1.
    EXPECT_EQ(data.GetLevel(2), &data.levels->Modes[0].levels[1]);
    EXPECT_EQ(data.GetLevel(5, 2), nullptr);
}

TEST(DataServiceTest, WrappingLookups) {
    DataService service;
    service.Load();
    DataManager& data = *service.data;
    struct Case {
        int id, offset, expected; ///< expected 0: none
    };
    // With four bikes, one past the last goes to the first and one before the first goes to the
    // last. It is no remainder: 4 + 2 = 6 gives bike 1, not 2. ID 0 stands for no selection, so
    // with offset 0 it gives bike 1 and with offset -1 it gives none rather than the last.
    const Case bikes[] = {{4, 1, 1},  {1, -1, 4}, {0, 0, 1}, {0, -1, 0}, {2, 1, 3},
                          {3, -1, 2}, {2, 0, 2},  {4, 2, 1}, {-2, 0, 0}};
    for (const Case& c : bikes) {
        const CarModel* car = data.GetCar(c.id, c.offset);
        EXPECT_EQ(car ? car->ID : 0, c.expected) << c.id << " " << c.offset;
    }
    EXPECT_EQ(data.GetWheelItem(3, 1)->ID, 1);
    EXPECT_EQ(data.GetCharItem(1, -1)->ID, 3);
    EXPECT_EQ(data.GetHelmetItem(2, 1)->ID, 3);
    EXPECT_EQ(data.GetHelmetItem(0, -1), nullptr);
}

TEST(DataServiceTest, UnlocksChangeOnlyMatchingEntriesAndDoNotSave) {
    DataService service;
    service.Load();
    DataManager& data = *service.data;
    // Taken after the load, which has already saved, so the checks below count just the saves made
    // from here on.
    const int saves = service.store->saveCount;
    data.UnlockCar(2);
    data.UnlockChar(3);
    data.UnlockHelmet(4);
    data.UnlockWheel(2);
    // IDs that no entry has: both calls must leave the lists as they are.
    data.UnlockCar(99);
    data.UnlockWheel(0);
    EXPECT_TRUE(data.GetCar(2, 0)->Unlock);
    EXPECT_FALSE(data.GetCar(4, 0)->Unlock);
    EXPECT_TRUE(data.GetChar(3)->Unlock);
    EXPECT_TRUE(data.GetHelmet(4)->Unlock);
    EXPECT_TRUE(data.GetWheel(2)->Unlock);
    EXPECT_FALSE(data.GetWheel(3)->Unlock);
    EXPECT_EQ(service.store->saveCount, saves);
    data.UnlockAllCar();
    EXPECT_EQ(data.TotalCarUnlock(), 4);
    EXPECT_EQ(service.store->saveCount, saves);
    data.UnlockAllLevel();
    EXPECT_EQ(data.TotalLevelUnlock(), 8);
    // Opening all levels saves at once, unlike opening all bikes.
    EXPECT_EQ(service.store->saveCount, saves + 1);
    // The bikes were opened without a save, but this save takes a snapshot of every list, so bike
    // 4 is stored as open too.
    EXPECT_TRUE(service.store->stored->listCar[3].Unlock);
}

TEST(ProgressionTest, SetLevelDataAdvancesWithinAndAcrossModes) {
    struct Case {
        const char* what;
        int mode, level;
        int expectMode, expectLevel;
        bool expectUnlockMode;
        bool expectUnlocked; ///< the level current afterwards is open
    };
    // Mode 1 has five levels and mode 2 has three. Level 3 leads to 4, level 5 leads to the first
    // level of mode 2 and sets isUnlockMode, and the end of the last mode stays where it is. That
    // last level remains locked, since the test selected it without opening it.
    const Case cases[] = {
        {"middle of mode 1", 1, 3, 1, 4, false, true},
        {"last of mode 1", 1, 5, 2, 1, true, true},
        {"last of the last mode", 2, 3, 2, 3, false, false},
    };
    for (const Case& c : cases) {
        DataService service;
        service.Load();
        DataManager& data = *service.data;
        service.player().currentMode = c.mode;
        service.player().currentLevel = c.level;
        // Written before the call, because SetLevelData moves the selection on and CurrentLevel
        // would then be the next level.
        data.CurrentLevel()->Time = 33;
        data.CurrentLevel()->Star = 3;
        const int saves = service.store->saveCount;
        data.SetLevelData();
        EXPECT_EQ(service.player().currentMode, c.expectMode) << c.what;
        EXPECT_EQ(service.player().currentLevel, c.expectLevel) << c.what;
        EXPECT_EQ(data.isUnlockMode, c.expectUnlockMode) << c.what;
        EXPECT_EQ(data.GetLevel(c.expectLevel, c.expectMode)->Unlock, c.expectUnlocked) << c.what;
        EXPECT_EQ(service.player().completeCount, 1) << c.what;
        EXPECT_EQ(service.store->saveCount, saves + 1) << c.what;
        const auto& stored = service.store->stored->levelData;
        // Level IDs repeat from mode to mode, so the ID alone could find the wrong level.
        const auto won = std::ranges::find_if(stored, [&](const LevelModelSave& s) {
            return s.ID == c.level && static_cast<int>(s.Mode) == c.mode;
        });
        // Stops here if nothing was found, as the iterator is read next.
        ASSERT_NE(won, stored.end()) << c.what;
        EXPECT_EQ(won->Star, 3) << c.what;
        EXPECT_FLOAT_EQ(won->Time, 33) << c.what;
    }
}

TEST(ProgressionTest, NextModeOpensItsLowestLevel) {
    DataService service;
    service.Load();
    DataManager& data = *service.data;
    // Puts level 1 last in the list, so taking the first entry of the mode would open level 3
    // instead.
    std::swap(data.levels->Modes[1].levels[0], data.levels->Modes[1].levels[2]); // IDs 3, 2, 1
    service.player().currentLevel = 5;
    data.SetLevelData();
    EXPECT_EQ(service.player().currentMode, 2);
    EXPECT_EQ(service.player().currentLevel, 1);
    EXPECT_TRUE(data.GetLevel(1, 2)->Unlock);
    EXPECT_FALSE(data.GetLevel(3, 2)->Unlock);
    // Level 1 of each mode: the one open from the start and the one just opened.
    EXPECT_EQ(data.TotalLevelUnlock(), 2);
}

TEST(ProgressionTest, UnknownCurrentLevelUsesTheSelectedMode) {
    DataService service;
    service.Load();
    service.player().currentLevel = 2;
    service.player().currentMode = 2;
    // Leaves mode 2 with levels 1 and 3, so the selected level 2 has no entry. The next one is
    // still looked for in the selected mode, and 2 leads on to 3.
    service.data->levels->Modes[1].levels.erase(service.data->levels->Modes[1].levels.begin() + 1); // no 2
    service.data->SetLevelData();
    EXPECT_EQ(service.player().currentLevel, 3);
    EXPECT_EQ(service.player().currentMode, 2);
}

TEST(DataServiceTest, IsInterStartNeedsTheSwitchAndEnoughUnlockedLevels) {
    struct Case {
        bool enabled;
        int fromLevel;
        bool expected;
    };
    DataService service;
    service.Load();
    // With eight levels open, the cases can sit right at the limit: 8 is enough for a start at 8
    // and too few for 9, while 0 asks for nothing.
    service.data->UnlockAllLevel(); // 8 unlocked
    for (const Case& c :
         {Case{false, 1, false}, Case{true, 8, true}, Case{true, 9, false}, Case{true, 0, true}}) {
        service.data->remoteConfig.InterStartLevel = c.enabled;
        service.data->remoteConfig.InterStartFromLevel = c.fromLevel;
        // The player's copy of the settings does not count.
        service.player().remoteConfig.InterStartLevel = !c.enabled;
        EXPECT_EQ(service.data->IsInterStart(), c.expected) << c.enabled << c.fromLevel;
    }
}

} // namespace
} // namespace Pellam::test
