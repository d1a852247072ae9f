// Loaded records the catalogue cannot match are repaired so the game reaches a race.
#include "DataTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

/// What a first start saved: bikes 1 and 3 owned, level 1 of mode 1 open.
PlayerModel Saved(const std::function<void(PlayerModel&)>& change) {
    // The record comes from a real first load on the test catalogue, so it is valid until the
    // change is applied. The change works on a copy, and the service ends with this function.
    DataService first;
    first.Load();
    PlayerModel saved = first.player();
    change(saved);
    return saved;
}

struct Case {
    const char* what;
    // Applied to a valid record, so each case breaks only what it names.
    std::function<void(PlayerModel&)> change;
    int car, mode, level; ///< the selections after the load
};

TEST(SaveRepairTest, SelectionsTheCatalogueCannotMatchBecomeThoseOfANewPlayer) {
    const Case cases[] = {
        {"unknown bike", [](PlayerModel& p) { p.currentCar = 99; }, 1, 1, 1},
        {"locked bike", [](PlayerModel& p) { p.currentCar = 4; }, 1, 1, 1},
        {"negative bike", [](PlayerModel& p) { p.currentCar = -7; }, 1, 1, 1},
        {"unknown mode", [](PlayerModel& p) { p.currentMode = 9; }, 1, 1, 1},
        {"unknown level", [](PlayerModel& p) { p.currentLevel = 99; }, 1, 1, 1},
        {"locked level", [](PlayerModel& p) { p.currentLevel = 4; }, 1, 1, 1},
        {"no level", [](PlayerModel& p) { p.currentLevel = 0; }, 1, 1, 1},
        {"a mode with nothing open", [](PlayerModel& p) { p.currentMode = 2; }, 1, 1, 1},
        {"empty lists",
         [](PlayerModel& p) {
             p.listCar.items.clear();
             p.levelData.items.clear();
         },
         1, 1, 1},
        {"lists of another catalogue",
         [](PlayerModel& p) {
             // Bikes 1 to 4 become 101 to 104, none of which the catalogue has, so the saved
             // ownership matches nothing.
             for (auto& car : p.listCar.items)
                 car.ID += 100;
             for (auto& level : p.levelData.items)
                 level.Mode = LEVEL_MODE::HARDCORE;
         },
         1, 1, 1},
        {"an open level of the second mode stays",
         [](PlayerModel& p) {
             p.currentMode = 2;
             p.currentLevel = 2;
             // The list is flat, mode after mode: mode 1 takes indexes 0 to 4 and mode 2 starts at
             // 5, so its level 2 is at 6. Without this unlock the selection would fall back to
             // mode 1.
             p.levelData.items[6].Unlock = true; // mode 2, level 2
         },
         1, 2, 2},
        {"the owned bike 3 stays", [](PlayerModel& p) { p.currentCar = 3; }, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The changed record is in the store before the load, so it takes the path of a returning
        // player.
        DataService service(Saved(c.change));
        service.Load();
        const PlayerModel& player = service.player();
        EXPECT_EQ(player.currentCar, c.car);
        EXPECT_EQ(player.currentMode, c.mode);
        EXPECT_EQ(player.currentLevel, c.level);
        // Correct numbers are not enough: the selection must also lead to a catalogue entry that
        // is unlocked. The ASSERT stops before a null result is used.
        ASSERT_TRUE(service.data->CurrentCar());
        EXPECT_TRUE(service.data->CurrentCar()->Unlock);
        ASSERT_TRUE(service.data->CurrentLevel());
        EXPECT_TRUE(service.data->CurrentLevel()->Unlock);
        // The repaired record is what the load saved.
        EXPECT_EQ(service.store->stored->currentCar, c.car);
        EXPECT_EQ(service.store->stored->currentLevel, c.level);
    }
}

TEST(SaveRepairTest, RepairsAreLoggedAndAMatchingRecordIsLeftAsItIs) {
    {
        DataService service(Saved([](PlayerModel& p) { p.listCar.items.clear(); }));
        // The capture starts after the service is built, so it holds the lines of this load and
        // not those of the first start inside Saved.
        tf::LogCapture log;
        service.Load();
        EXPECT_TRUE(log.Contains("[LoadData] the save unlocks no bike: those of a new player are unlocked"));
        // Bikes 1 and 3 are the ones the test catalogue unlocks, and bike 2 must stay locked: the
        // repair restores a new player's bikes, not all of them.
        EXPECT_TRUE(service.data->GetCar(1, 0)->Unlock && service.data->GetCar(3, 0)->Unlock);
        EXPECT_FALSE(service.data->GetCar(2, 0)->Unlock);
    }
    {
        DataService service(Saved([](PlayerModel& p) { p.currentMode = 9; }));
        tf::LogCapture log;
        service.Load();
        EXPECT_TRUE(log.Contains("[LoadData] the saved mode 9 is not in the catalogue: mode 1 instead"));
    }
    DataService service(Saved([](PlayerModel&) {}));
    tf::LogCapture log;
    service.Load();
    // Both repair messages above begin with this text, "the save unlocks" as well as "the saved
    // mode", so one search covers them.
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("[LoadData] the save"), std::string::npos) << line;
    // Two bikes and one level are what the catalogue opens for a new player, so the load neither
    // added nor lost an unlock.
    EXPECT_EQ(service.data->TotalCarUnlock(), 2);
    EXPECT_EQ(service.data->TotalLevelUnlock(), 1);
}

} // namespace
} // namespace Pellam::test
