// The hidden debug panel.
#include "data/DebugManager.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>
#include <limits>

namespace Pellam::test {
namespace {

// Drives the debug panel's commands against a loaded data service and checks the player record,
// the raised events and what reaches the store. Each test builds its own DebugPanel, which loads
// the data before the component wakes, so the commands have a player to change. The toast double
// keeps each message with its duration, so the test can compare both.
struct RecordingToast final : IToast {
    std::vector<std::pair<std::string, float>> shown;
    void Toast(std::string_view message, float seconds) override { shown.emplace_back(message, seconds); }
};

struct DebugPanel {
    DataService service;
    tf::SceneObject* panel = nullptr;
    DebugManager* debug = nullptr;

    DebugPanel() {
        service.Load();
        tf::SceneObject& root = service.engine.CreateObject("Debug");
        panel = &service.engine.CreateObject("GameAdmin", &root);
        // The component is added while its object is inactive, so GameAdmin is set before
        // activation makes the component use it.
        root.SetActive(false);
        debug = &root.AddComponent<DebugManager>();
        debug->GameAdmin = panel;
        root.SetActive(true); // takes the player and applies the mode
    }
};

TEST(DebugManagerTest, PanelFollowsDebugMode) {
    DebugPanel p;
    EXPECT_EQ(DebugManager::Instance, p.debug);
    EXPECT_EQ(p.debug->_player, &p.service.player());
    EXPECT_FALSE(p.panel->activeSelf());
    p.debug->ChangeDebugMode();
    EXPECT_TRUE(p.service.data->DebugMode);
    EXPECT_TRUE(p.panel->activeSelf());
    p.debug->ChangeDebugMode();
    EXPECT_FALSE(p.service.data->DebugMode);
    EXPECT_FALSE(p.panel->activeSelf());
}

TEST(DebugManagerTest, CurrencyAndLevelChangeTheRecordWithoutSaving) {
    DebugPanel p;
    int currencyEvents = 0, levelEvents = 0;
    // The events are static and outlive the panel, while the handlers capture locals by reference;
    // both are removed again at the end.
    const auto currency = DebugManager::OnAddCurrency.Add([&] { ++currencyEvents; });
    const auto level = DebugManager::OnSelectLevel.Add([&] { ++levelEvents; });
    const int saves = p.service.store->saveCount;
    p.service.player().currentGold = 5;
    p.debug->OnCurrency();
    p.debug->OnCurrency();
    // Each call adds 10000: 5 + 2 * 10000 = 20005, while the stored record keeps the 0 from the
    // load.
    EXPECT_EQ(p.service.player().currentGold, 20005);
    EXPECT_EQ(currencyEvents, 2);
    EXPECT_EQ(p.service.store->stored->currentGold, 0);
    // The dropdown index counts from 0 and level ids from 1, so index 4 selects level 5.
    p.debug->ddLevel = 4;
    p.debug->OnLevel();
    EXPECT_EQ(p.service.player().currentLevel, 5);
    EXPECT_EQ(levelEvents, 1);
    EXPECT_EQ(p.service.store->saveCount, saves);

    // Only 3 below the largest int32, another 10000 would overflow; the sum stops at the maximum
    // instead.
    p.service.player().currentGold = std::numeric_limits<std::int32_t>::max() - 3;
    p.debug->OnCurrency();
    EXPECT_EQ(p.service.player().currentGold, std::numeric_limits<std::int32_t>::max());
    DebugManager::OnAddCurrency.Remove(currency);
    DebugManager::OnSelectLevel.Remove(level);
}

TEST(DebugManagerTest, UnlockAllOpensEverythingToastsAndSaves) {
    DebugPanel p;
    RecordingToast toast;
    p.debug->SetToast(toast);
    p.debug->UnlockAll();
    EXPECT_EQ(p.service.data->TotalCarUnlock(), p.service.data->TotalCar());
    EXPECT_EQ(p.service.data->TotalLevelUnlock(), p.service.data->TotalLevel());
    ASSERT_EQ(toast.shown.size(), 1u);
    EXPECT_EQ(toast.shown[0], (std::pair<std::string, float>{"Unlock all game asset", 3.0f}));
    // Reads the stored record, not the live player, so it fails if the unlock was not saved.
    for (const CarModelSave& car : p.service.store->stored->listCar)
        EXPECT_TRUE(car.Unlock) << car.ID;
}

} // namespace
} // namespace Pellam::test
