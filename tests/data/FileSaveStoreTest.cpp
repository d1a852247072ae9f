// The data service on the real save file.
#include "data/FileSaveStore.h"

#include "data/DataManager.h"
#include "data/save/SaveCodec.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "io/DirLock.h"
#include "io/Files.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace Pellam::test {
namespace {

// Runs the save store, alone and inside a booted game, on real directories, covering first starts,
// a directory already in use, unreadable or damaged saves, background writing and a full disk.
// Each test works in its own TempDir, emptied before use and removed afterwards. Boot plays one
// short session and ends it, while Game keeps a session alive as long as the object exists, which
// matters because a running game holds its data directory. Failures are injected through the
// store's write function or by planting something at the save path. The checks then compare the
// bytes on disk, the reported reason and the log.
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
    // The engine is local, so the session is over when Boot returns: the caller can inspect the
    // file or start another game on the directory. The player is returned as a copy because the
    // component goes with the engine.
    tf::Engine engine({dir.string(), TRAILFLIP_SOURCE_DIR "/content", true});
    DataManager& data = engine.CreateObject("DataManager").AddComponent<DataManager>();
    data.SetCatalogue(LoadCatalogue(engine.resources()));
    data.StartRoutine(data.DoLoadData());
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(data.dataLoaded);
    // The default of -1 means no extra save; 0 or more sets the gold and saves once more.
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
    // The success line appears only when a record was read, so it tells a first start from a later
    // one.
    EXPECT_FALSE(log.Contains("Load data success"));
    EXPECT_EQ(first.listCar.size(), 8u);

    const PlayerModel second = Boot(dir.path, log);
    EXPECT_TRUE(log.Contains("Load data success"));
    // A new player made by the second boot would not bring back the 1234 gold, so these fields
    // show that the file was read.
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

constexpr const char* kSave = "com.pellam.trailflip.gd";

// A failed read gives an empty vector, the same as an empty file. Comparisons that must tell those
// apart need a further check, such as the file type.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    return tf::files::ReadBytes(file.string()).value_or(std::vector<std::uint8_t>{});
}

/// A game's data service, loaded on `dir` and alive until the object goes.
struct Game {
    tf::Engine engine;
    DataManager* data = nullptr;
    explicit Game(const std::filesystem::path& dir, std::unique_ptr<ISaveStore> store = nullptr)
        : engine({dir.string(), TRAILFLIP_SOURCE_DIR "/content", true}) {
        data = &engine.CreateObject("DataManager").AddComponent<DataManager>();
        data->SetCatalogue(LoadCatalogue(engine.resources()));
        // The store has to be in place before the load, which reads from it; a null one leaves the
        // service's own store in use.
        if (store) data->SetSaveStore(std::move(store));
        data->StartRoutine(data->DoLoadData());
        engine.Frame(1.0f / 60);
        EXPECT_TRUE(data->dataLoaded);
    }
};

TEST(FileSaveStoreTest, ASecondGameOnTheSameDataSavesNothingAndLosesNothing) {
    tf::Log::SetEcho(false);
    TempDir dir;
    FileSaveStore first(dir.path.string(), "game");
    PlayerModel player;
    player.ResetData(DateTime::UtcFromCivil(2024, 1, 1), 1);
    player.currentGold = 100;
    // The first store finds no record and may save, so it has the directory before the second one
    // is created.
    ASSERT_TRUE(first.Load() == std::nullopt && first.SavingOff().empty());
    ASSERT_TRUE(first.Save(player, nullptr));
    {
        FileSaveStore second(dir.path.string(), "game");
        tf::LogCapture log;
        const std::optional<PlayerModel> read = second.Load();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->currentGold, 100) << "the second game still plays with the saved progress";
        EXPECT_NE(second.SavingOff().find("in use by another game"), std::string::npos);
        EXPECT_TRUE(log.Contains("in use by another game: this run does not save"));
        PlayerModel other = *read;
        other.currentGold = 1;
        std::string reason;
        EXPECT_FALSE(second.Save(other, [&](const std::string& why) { reason = why; }));
        // The error callback gets the same text that SavingOff reports.
        EXPECT_EQ(reason, second.SavingOff());
        second.Delete();
        // The first keeps saving while the second runs.
        player.currentGold = 200;
        EXPECT_TRUE(first.Save(player, nullptr));
    }
    // The second store is destroyed by now, and that must neither undo the first one's save of 200
    // nor free its hold on the directory.
    EXPECT_EQ(first.Load()->currentGold, 200);
    EXPECT_FALSE(tf::files::DirLock(dir.path.string()).held()) << "the first game still holds the data";
}

TEST(FileSaveStoreTest, TheGameOnALockedDataDirectoryRunsWithoutSaving) {
    tf::Log::SetEcho(false);
    TempDir dir;
    tf::LogCapture log;
    Boot(dir.path, log, 4321);
    const auto before = Bytes(dir.path / kSave);
    // Boot's game has ended, so the test can take the lock itself and stand in for the first game.
    // The lock also conflicts within one process, which is why no second process is needed.
    tf::files::DirLock firstGame(dir.path.string());
    ASSERT_TRUE(firstGame.held());
    Game second(dir.path);
    EXPECT_EQ(second.data->player().currentGold, 4321);
    EXPECT_NE(second.data->UnsavedProgress().find("in use by another game"), std::string::npos);
    second.data->player().currentGold = 1;
    // The gold was changed to 1 first, so a save that got through would alter the bytes compared
    // below.
    second.data->Save();
    EXPECT_EQ(Bytes(dir.path / kSave), before);
}

/// Writes like the real store, except that the copies of damaged files meet a full disk.
bool NoRoomForCopies(const std::string& path, std::span<const std::uint8_t> bytes,
                     tf::files::WriteOptions options) {
    // Only paths with the copy marker fail. A write to the save itself would succeed, so the file
    // survives only if the store decides not to replace it.
    if (path.find(".corrupt-") != std::string::npos) return false;
    return tf::files::WriteAtomically(path, bytes, options);
}

TEST(FileSaveStoreTest, SavesThatCannotBeReadOrKeptAreLeftByteForByte) {
    tf::Log::SetEcho(false);
    namespace fs = std::filesystem;
    const auto progress = tf::files::ReadBytes(TRAILFLIP_FIXTURES_DIR "/nrbf/progress.gd").value();
    // Cutting the recorded save after 2000 bytes leaves a record that starts well and ends early.
    // The fixture must be longer than that for the range to be valid.
    const std::vector<std::uint8_t> damaged(progress.begin(), progress.begin() + 2000);
    // Each case plants something at the save path before the game starts, picks the write function
    // the store uses and names a part of the expected reason.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        FileDataHelper::WriteFile write;
        const char* reason;
    };
    // Builds a planting function that owns its copy of the bytes. A failed ASSERT inside it leaves
    // only that function, not the whole test.
    const auto put = [](const std::vector<std::uint8_t>& bytes) {
        return
            [bytes](const fs::path& file) { ASSERT_TRUE(tf::files::WriteAtomically(file.string(), bytes)); };
    };
    const Case cases[] = {
        {"a directory", [](const fs::path& file) { fs::create_directories(file / "inside"); },
         FileDataHelper::RealWrite(), "cannot be read (a directory)"},
        {"a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         FileDataHelper::RealWrite(), "cannot be read (a named pipe)"},
        {"damaged, on a full disk", put(damaged), NoRoomForCopies, "damaged and no copy of it could be kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path / kSave;
        c.plant(file);
        // symlink_status does not follow links, so this is the type of the entry itself. It
        // catches a directory or pipe replaced by a regular file even where the bytes cannot be
        // read.
        const auto type = fs::symlink_status(file).type();
        const auto before = Bytes(file);
        Game game(dir.path,
                  std::make_unique<FileSaveStore>(dir.path.string(), "com.pellam.trailflip", c.write));
        EXPECT_NE(game.data->UnsavedProgress().find(c.reason), std::string::npos)
            << game.data->UnsavedProgress();
        EXPECT_EQ(game.data->player().currentGold, 0) << "a new player plays";
        game.data->player().currentGold = 50;
        game.data->Save();
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        EXPECT_EQ(Bytes(file), before);
        // Counts the direct entries of the directory while the game still runs: 1 is the planted
        // one alone. The folder inside the planted directory is not counted, as the iterator does
        // not descend.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), {}), 1) << "no copy, no temporary file";
    }
}

TEST(FileSaveStoreTest, BackgroundSavesLeaveTheWriteToTheWriterAndReportItsFailureAtFlush) {
    tf::Log::SetEcho(false);
    TempDir dir;
    // One promise tells the test that the writer has entered its first write, the other lets that
    // write go on. They are declared before the store, as are the flags below, so they still exist
    // while the store is being destroyed.
    std::promise<void> writing, release;
    std::shared_future<void> released = release.get_future().share();
    bool diskFull = false;
    int writes = 0;
    const FileDataHelper::WriteFile write = [&](const std::string& path, std::span<const std::uint8_t> bytes,
                                                tf::files::WriteOptions options) {
        // Only the first write is held. The count also keeps set_value from being called twice,
        // which would throw.
        if (++writes == 1) {
            writing.set_value();
            released.wait();
        }
        return !diskFull && tf::files::WriteAtomically(path, bytes, options);
    };
    FileSaveStore store(dir.path.string(), "game", write, SaveWriting::Background);
    PlayerModel player;
    player.ResetData(DateTime::UtcFromCivil(2024, 1, 1), 1);
    std::vector<std::string> errors;
    const auto onError = [&](const std::string& why) { errors.push_back(why); };
    player.currentGold = 10;
    ASSERT_TRUE(store.Save(player, onError));
    // Waits until the writer is inside the write of 10, so the save of 20 is certain to arrive
    // while another is in progress.
    writing.get_future().wait();
    // The first write is held on the writer thread: Save has returned all the same.
    player.currentGold = 20;
    ASSERT_TRUE(store.Save(player, onError));
    release.set_value();
    const std::optional<PlayerModel> loaded = store.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->currentGold, 20) << "Load waits for the latest record";
    EXPECT_TRUE(errors.empty());

    // A plain bool is enough because the test changes it only after Load or Flush has waited for
    // the earlier writes.
    diskFull = true;
    player.currentGold = 30;
    // Save still returns true on the full disk, since the write happens later; the error reaches
    // the callback by the time Flush returns.
    EXPECT_TRUE(store.Save(player, onError));
    store.Flush();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot write"), std::string::npos) << errors[0];
    store.Flush();
    EXPECT_EQ(errors.size(), 1u) << "a failure is told once";
    diskFull = false;
    player.currentGold = 40;
    // The earlier failure does not stop the store: the next record is written, and no second error
    // is added.
    EXPECT_TRUE(store.Save(player, onError));
    store.Flush();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(store.Load()->currentGold, 40);
}

TEST(FileSaveStoreTest, TheGameKnowsOfAFailedBackgroundWriteOnceItsSavesAreFlushed) {
    tf::Log::SetEcho(false);
    TempDir dir;
    bool diskFull = false;
    const FileDataHelper::WriteFile write = [&](const std::string& path, std::span<const std::uint8_t> bytes,
                                                tf::files::WriteOptions options) {
        return !diskFull && tf::files::WriteAtomically(path, bytes, options);
    };
    Game game(dir.path, std::make_unique<FileSaveStore>(dir.path.string(), "com.pellam.trailflip", write,
                                                        SaveWriting::Background));
    game.data->FlushSaves(); // the boot's save of the new player
    // The boot's save was flushed first, so the failure can only come from the save made below.
    diskFull = true;
    tf::LogCapture log;
    game.data->Save();
    game.data->FlushSaves();
    EXPECT_NE(game.data->UnsavedProgress().find("cannot write"), std::string::npos);
    EXPECT_TRUE(log.Contains("SAVE GAME ERROR"));
    diskFull = false;
    game.data->Save();
    game.data->FlushSaves();
    // A write that succeeds clears the reason, so the game no longer reports unsaved progress.
    EXPECT_EQ(game.data->UnsavedProgress(), "");
}

/// A tmpfs of a few KB mounted for the test (root only), unmounted at the end.
struct SmallDisk {
    // The directory is a member, so it is removed after the destructor body has unmounted the disk
    // from it.
    TempDir dir;
    bool mounted = false;
    SmallDisk() { mounted = ::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=64k") == 0; }
    ~SmallDisk() {
        // MNT_DETACH takes the mount out of the tree at once, even if something on it is still
        // open.
        if (mounted) ::umount2(dir.path.c_str(), MNT_DETACH);
    }
    /// Fills what is left, so the next write fails with ENOSPC.
    void Fill() const {
        std::ofstream filler(dir.path / "filler", std::ios::binary);
        const std::string block(512, 'x');
        // Flushing after each 512-byte block makes a full disk show at that block instead of
        // staying hidden in the stream's buffer; the failed stream ends the loop.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
};

TEST(FileSaveStoreTest, ADamagedSaveSurvivesAFullDisk) {
    tf::Log::SetEcho(false);
    SmallDisk disk;
    // This has to come before Fill: without the mount the directory lies on the ordinary disk, and
    // the loop would fill that.
    if (!disk.mounted) GTEST_SKIP() << "mounting a tmpfs needs root";
    const std::filesystem::path file = disk.dir.path / kSave;
    const auto progress = tf::files::ReadBytes(TRAILFLIP_FIXTURES_DIR "/nrbf/progress.gd").value();
    const std::vector<std::uint8_t> damaged(progress.begin(), progress.begin() + 3000);
    // The damaged save is planted while there is still room; from then on the filler takes the
    // rest.
    ASSERT_TRUE(tf::files::WriteAtomically(file.string(), damaged));
    disk.Fill();
    {
        // The inner scope ends this game before the next one starts on the same directory, which
        // would otherwise find it in use.
        Game game(disk.dir.path);
        EXPECT_NE(game.data->UnsavedProgress().find("no copy of it could be kept"), std::string::npos);
        game.data->Save();
    }
    EXPECT_EQ(Bytes(file), damaged);
    // With room again the copy is kept first, then the fresh record replaces the file.
    std::filesystem::remove(disk.dir.path / "filler");
    Game game(disk.dir.path);
    EXPECT_EQ(game.data->UnsavedProgress(), "");
    bool copied = false;
    // The name of the copy is known only by its prefix, so the directory is searched for it and
    // the bytes are compared with the damaged save.
    for (const auto& entry : std::filesystem::directory_iterator(disk.dir.path))
        if (entry.path().filename().string().starts_with(std::string(kSave) + ".corrupt-"))
            copied = Bytes(entry.path()) == damaged;
    EXPECT_TRUE(copied);
    game.data->FlushSaves(); // the fresh record is written behind the game's back
    EXPECT_TRUE(DecodeSave(Bytes(file)).Ok());
}

} // namespace
} // namespace Pellam::test
