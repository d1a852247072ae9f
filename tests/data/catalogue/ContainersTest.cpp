// Merging saved progress into the catalogue containers and taking it back out.
#include "../DataTestSupport.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// Follows two bikes through the merge: one without a saved entry, which goes back to the start,
// and one with two entries, of which the first counts.
TEST(CarDataTest, MergeResetsProgressAndCopiesMatchingEntries) {
    CarData cars = *TestCatalogue().carData;
    // Old progress on bike 2 that the merge must replace, not add to: the 5 adverts become the
    // saved 3.
    cars.listCars[1].CurrentAds = 5;
    cars.listCars[1].CurrentColor = 4;
    SavedList<CarModelSave> saved;
    // The fields are ID, adverts, cards, Unlock, colour and the free spin flag. The second entry
    // for ID 2 holds different values throughout, so a merge that let the last entry win would
    // show in the checks below.
    saved.items = {{2, 3, 7, true, 4, false}, {2, 9, 9, false, 1, true}, {9, 1, 1, true, 1, true}};
    cars.UpdateFromSaveData(&saved);
    // Bike 1 is unlocked in the content but has no saved entry: locked after the load.
    EXPECT_FALSE(cars.listCars[0].Unlock);
    EXPECT_EQ(cars.listCars[0].CurrentAds, 0);
    EXPECT_TRUE(cars.listCars[0].IsFreeLuckySpinCustom);
    const CarModel& two = cars.listCars[1];
    EXPECT_TRUE(two.Unlock); // the first entry with ID 2 wins
    EXPECT_EQ(two.CurrentAds, 3);
    EXPECT_EQ(two.CurrentCard, 7);
    EXPECT_EQ(two.CurrentColor, 4);
    EXPECT_FALSE(two.IsFreeLuckySpinCustom);
    // A null list counts as having no saved entries: the bike merged a moment ago is locked again
    // and its 7 cards are gone.
    cars.UpdateFromSaveData(nullptr);
    EXPECT_FALSE(cars.listCars[1].Unlock);
    EXPECT_EQ(cars.listCars[1].CurrentCard, 0);
}

TEST(CarDataTest, SnapshotStoresBaseColorWhenNoneWasChosenAndRoundTrips) {
    CarData cars = *TestCatalogue().carData;
    // Bike 3 gets a chosen colour and bike 1 does not, so the snapshot shows both ways the Color
    // field is filled.
    cars.listCars[2].CurrentColor = 4;
    cars.listCars[3].CurrentAds = 2;
    const SavedList<CarModelSave> snapshot = cars.SaveDataList();
    ASSERT_EQ(snapshot.size(), 4u);
    EXPECT_EQ(snapshot.capacity, -1);
    // No colour was chosen for this bike, so the fifth field holds its BaseColor, 2.
    EXPECT_EQ(snapshot[0], (CarModelSave{1, 0, 0, true, 2, false}));
    EXPECT_EQ(snapshot[2].Color, 4);
    EXPECT_EQ(snapshot[3].Ads, 2);

    CarData loaded = *TestCatalogue().carData;
    loaded.UpdateFromSaveData(&snapshot);
    // Merging turns the stored BaseColor into a choice, and that choice is written back as the
    // same number. A second snapshot therefore equals the first, and repeated loading and saving
    // does not drift.
    EXPECT_EQ(loaded.SaveDataList(), snapshot);
    EXPECT_EQ(loaded.listCars[0].CurrentColor, 2); // the stored BaseColor comes back as the choice
}

TEST(CustomDataTest, ItemsWithoutEntryKeepContentCountsAndRoundTrip) {
    CustomData items = Items(CUSTOM_TYPE::HELMET, 3);
    // Counts on an item that has no saved entry. Items differ from bikes here: the merge locks
    // item 3 and sets its free spin flag, but leaves the 4 adverts and 6 cards alone.
    items.listItems[2].CurrentAds = 4;
    items.listItems[2].CurrentCard = 6;
    SavedList<CustomModelSave> saved;
    saved.items = {{2, true, 1, 2, false}};
    items.UpdateFromSaveData(&saved);
    EXPECT_FALSE(items.listItems[0].Unlock);
    EXPECT_TRUE(items.listItems[1].Unlock);
    EXPECT_EQ(items.listItems[1].CurrentCard, 2);
    EXPECT_FALSE(items.listItems[1].IsFreeLuckySpinCustom);
    EXPECT_FALSE(items.listItems[2].Unlock);
    EXPECT_EQ(items.listItems[2].CurrentAds, 4);
    EXPECT_EQ(items.listItems[2].CurrentCard, 6);
    EXPECT_TRUE(items.listItems[2].IsFreeLuckySpinCustom);

    const SavedList<CustomModelSave> snapshot = items.SaveDataList();
    // The order is ID, Unlock, adverts, cards and the free spin flag; in the bike record Unlock
    // comes after the counts.
    EXPECT_EQ(snapshot[1], (CustomModelSave{2, true, 1, 2, false}));
    EXPECT_EQ(snapshot[2], (CustomModelSave{3, false, 4, 6, true}));
    // Reset clears the counts that the merge kept, but does not lock: item 2 stays unlocked.
    items.Reset();
    EXPECT_EQ(items.listItems[2].CurrentAds, 0);
    EXPECT_EQ(items.listItems[2].CurrentCard, 0);
    EXPECT_TRUE(items.listItems[1].Unlock);
}

TEST(LevelDataTest, MergeMatchesIdAndModeAndOpensModes) {
    LevelData levels = *TestCatalogue().levelData;
    // Stars from before the merge on a level without a saved entry. They must be gone afterwards.
    levels.Modes[0].levels[3].Star = 2;
    SavedList<LevelModelSave> saved;
    // The fields are ID, Time, Coin, BestTime, Star, FirstTime, Unlock and Mode. Level IDs repeat
    // between modes, so an entry applies only where both the ID and the Mode match.
    saved.items = {{1, 41.5f, 3, 40, 3, false, true, LEVEL_MODE::MODERN},
                   {2, 50, 0, 0, 1, false, true, LEVEL_MODE::TIME},     // level 2 of mode 2
                   {3, 60, 0, 0, 2, false, true, LEVEL_MODE::CLASSIC}}; // no mode 0 in this catalogue
    levels.UpdateFromSaveData(&saved);
    const LevelModel& first = levels.Modes[0].levels[0];
    EXPECT_TRUE(first.Unlock);
    EXPECT_FLOAT_EQ(first.Time, 41.5f);
    EXPECT_EQ(first.Coin, 3);
    EXPECT_FLOAT_EQ(first.BestTime, 40);
    EXPECT_EQ(first.Star, 3);
    EXPECT_FALSE(first.FirstTime);
    EXPECT_EQ(levels.Modes[0].levels[3].Star, 0); // cleared: no saved entry
    EXPECT_TRUE(levels.Modes[0].levels[3].FirstTime);
    EXPECT_FALSE(levels.Modes[0].levels[1].Unlock); // the entry for ID 2 belongs to mode 2
    EXPECT_TRUE(levels.Modes[1].levels[1].Unlock);
    EXPECT_FALSE(levels.Modes[0].levels[2].Unlock); // right ID, wrong Mode: not applied
    EXPECT_EQ(levels.Modes[0].levels[2].Star, 0);
    // The saved entries hold levels only. A mode is opened by the merge when one of its levels
    // comes back unlocked.
    EXPECT_TRUE(levels.Modes[0].Unlock);
    EXPECT_TRUE(levels.Modes[1].Unlock);

    const SavedList<LevelModelSave> snapshot = levels.SaveDataList();
    // The snapshot lists the modes one after the other: 5 levels of mode 1, then 3 of mode 2.
    // Index 6 is therefore the second level of mode 2.
    ASSERT_EQ(snapshot.size(), 8u);
    EXPECT_EQ(snapshot[0], saved[0]);
    EXPECT_EQ(snapshot[6], saved[1]);
    LevelData reloaded = *TestCatalogue().levelData;
    reloaded.UpdateFromSaveData(&snapshot);
    EXPECT_EQ(reloaded.SaveDataList(), snapshot);
}

TEST(LevelDataTest, ModesAreNeverLockedByTheMerge) {
    LevelData levels = *TestCatalogue().levelData;
    // The merge may open a mode but not close it: with no saved list the flag set here survives,
    // and mode 1 stays as locked as it was.
    levels.Modes[1].Unlock = true;
    levels.UpdateFromSaveData(nullptr);
    EXPECT_TRUE(levels.Modes[1].Unlock);
    EXPECT_FALSE(levels.Modes[0].Unlock);
    EXPECT_FALSE(levels.Modes[0].IsUnlock());
}

TEST(LevelDataTest, UnlockModeFirstLevelAndQueries) {
    LevelData levels = *TestCatalogue().levelData;
    // Levels out of ID order: the lowest ID counts, not the first position.
    std::swap(levels.Modes[1].levels[0], levels.Modes[1].levels[2]);
    // With false only the first level of the mode is opened; with true, as further down, all of
    // them are.
    levels.UnlockMode(2, false);
    EXPECT_TRUE(levels.Modes[1].GetLevel(1)->Unlock);
    EXPECT_FALSE(levels.Modes[1].GetLevel(3)->Unlock);
    EXPECT_EQ(levels.FirstLevel(2)->ID, 1);
    EXPECT_EQ(levels.FirstLevel(7), nullptr);
    // This is a count of open levels, not an ID: 1 here, and 5 for mode 1 once everything is open.
    EXPECT_EQ(levels.Modes[1].UnlockedLevel(), 1);
    EXPECT_TRUE(levels.Modes[1].IsUnlock());
    // An unknown mode number is ignored, so callers need not check it first.
    levels.UnlockMode(9, true); // no such mode
    levels.UnlockAllMode(true);
    EXPECT_EQ(levels.Modes[0].UnlockedLevel(), 5);
    EXPECT_EQ(levels.Modes[1].TotalLevel(), 3);

    const LevelMode& mode = levels.Modes[0];
    // The index counts from 1, so 1 to 5 are valid for five levels while 0 and 6 give null.
    // GetLevel looks for an ID instead and also gives null when there is none.
    EXPECT_EQ(mode.GetLevelByIndex(1), &mode.levels[0]);
    EXPECT_EQ(mode.GetLevelByIndex(5), &mode.levels[4]);
    EXPECT_EQ(mode.GetLevelByIndex(6), nullptr);
    EXPECT_EQ(mode.GetLevelByIndex(0), nullptr);
    EXPECT_EQ(mode.GetLevel(9), nullptr);

    levels.Modes[0].levels[0].Star = 3;
    levels.Reset();
    EXPECT_EQ(levels.Modes[0].levels[0].Star, 0);
    // Reset removes the stars but keeps the level open and leaves FirstTime false, unlike a merge
    // without a saved entry, which sets FirstTime to true.
    EXPECT_FALSE(levels.Modes[0].levels[0].FirstTime);
    EXPECT_TRUE(levels.Modes[0].levels[0].Unlock);
}

// Runs the same entries through bikes, items and levels, because the three containers must agree
// on which entry is the first open one.
TEST(FirstEntryTest, LowestUnlockedIdOrZero) {
    struct Case {
        std::vector<std::pair<int, bool>> entries; // ID, Unlock
        int expected;
    };
    // In the second row ID 1 is locked and ID 3 comes first in the list, yet the answer is 2: the
    // lowest ID among the unlocked ones, whatever the order. 0 means that none is open.
    const Case cases[] = {
        {{{1, true}, {2, true}}, 1},
        {{{3, true}, {1, false}, {2, true}}, 2},
        {{{1, false}, {2, false}}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        CarData cars;
        CustomData items;
        // The levels need a mode to sit in. In the last case it stays empty, which must also give
        // 0.
        LevelData levels{{LevelMode{}}};
        for (auto [id, unlock] : c.entries) {
            CarModel car;
            car.ID = id;
            car.Unlock = unlock;
            cars.listCars.push_back(car);
            CustomModel item(id);
            item.Unlock = unlock;
            items.listItems.push_back(item);
            LevelModel level;
            level.ID = id;
            level.Unlock = unlock;
            levels.Modes[0].levels.push_back(level);
        }
        EXPECT_EQ(cars.FirstUnlock(), c.expected);
        EXPECT_EQ(items.FirstUnlock(), c.expected);
        EXPECT_EQ(levels.FirstUnlock(), c.expected);
    }
    EXPECT_EQ(LevelData{}.FirstMode(), 0);
    EXPECT_EQ(TestCatalogue().levelData->FirstMode(), 1);
}

} // namespace
} // namespace Pellam::test
