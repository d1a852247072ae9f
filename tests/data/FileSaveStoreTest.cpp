// The data service on the real save file.
#include "data/FileSaveStore.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("trailflip-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

/// Boots a data service with the shipped catalogue on `dir` and runs the load.
PlayerModel Boot(const std::filesystem::path& dir, tf::LogCapture& log, int gold = -1) {
    tf::Engine engine({dir.string(), TRAILFLIP_SOURCE_DIR "/content", true});
    DataManager& data = engine.CreateObject("DataManager").AddComponent<DataManager>();
    data.SetCatalogue(LoadCatalogue(engine.resources()));
    data.StartRoutine(data.DoLoadData());
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(data.dataLoaded);
    if (gold >= 0) {
        data._player.currentGold = gold;
        data.Save();
    }
    (void)log;
    return data._player;
}

TEST(FileSaveStoreTest, FirstBootWritesTheFileAndTheNextOneReadsIt) {
    tf::Log::SetEcho(false);
    TempDir dir;
    tf::LogCapture log;
    const PlayerModel first = Boot(dir.path, log, 1234);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "com.pellam.trailflip.gd"));
    EXPECT_FALSE(log.Contains("Load data success"));
    EXPECT_EQ(first.listCar.size(), 8u);

    const PlayerModel second = Boot(dir.path, log);
    EXPECT_TRUE(log.Contains("Load data success"));
    EXPECT_EQ(second.name, first.name);
    EXPECT_EQ(second.currentGold, 1234);
    EXPECT_EQ(second.listCar, first.listCar);
    EXPECT_EQ(second.levelData, first.levelData);
}

TEST(FileSaveStoreTest, DeleteRemovesTheFile) {
    tf::Log::SetEcho(false);
    TempDir dir;
    FileSaveStore store(dir.path.string(), "game");
    PlayerModel player;
    player.ResetData(DateTime::UtcFromCivil(2024, 1, 1), 1);
    ASSERT_TRUE(store.Save(player, nullptr));
    const std::optional<PlayerModel> loaded = store.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, player.name);
    EXPECT_EQ(loaded->lastLogin, player.lastLogin);
    EXPECT_EQ(loaded->remoteConfig, player.remoteConfig);
    store.Delete();
    EXPECT_FALSE(std::filesystem::exists(dir.path / "game.gd"));
    EXPECT_FALSE(store.Load());
}

} // namespace
} // namespace Pellam::test
