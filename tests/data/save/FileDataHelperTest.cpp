#include "data/save/FileDataHelper.h"

#include "SaveRecords.h"
#include "SaveTestSupport.h"
#include "engine/Log.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace Pellam;
using savetest::ScratchDir;
using savetest::VectorBytes;

constexpr const char* kName = "com.pellam.trailflip";

class FileDataHelperTest : public testing::Test {
protected:
    void SetUp() override { tf::Log::SetEcho(false); }
    void TearDown() override { tf::Log::SetEcho(true); }

    std::string SavePath() const { return FileDataHelper::PathOf(dir.Str(), kName); }
    void Put(const std::vector<std::uint8_t>& bytes) const {
        ASSERT_TRUE(tf::files::WriteAtomically(SavePath(), bytes));
    }
    std::vector<std::uint8_t> Stored(const std::string& path) const {
        return tf::files::ReadBytes(path).value_or(std::vector<std::uint8_t>{});
    }

    ScratchDir dir;
};

TEST_F(FileDataHelperTest, SavesLoadsAndDeletes) {
    tf::LogCapture log;
    const PlayerModel player = savetest::ProgressPlayer();
    ASSERT_TRUE(FileDataHelper::Save(dir.Str(), kName, player, nullptr));
    EXPECT_EQ(Stored(SavePath()), VectorBytes("progress.gd"));
    EXPECT_TRUE(log.Contains(std::string("[FileData] Save Done: ") + kName + "\n" + SavePath()));

    ASSERT_TRUE(FileDataHelper::Save(dir.Str(), kName, player, nullptr));
    // Writing over an existing file also gives the local time.
    const std::string& overwrite = log.Lines().back();
    EXPECT_NE(overwrite.find(std::string("[FileData] Save Done: ") + kName + " "), std::string::npos);
    EXPECT_NE(overwrite.find("M\n" + SavePath()), std::string::npos) << overwrite;

    const auto loaded = FileDataHelper::Load(dir.Str(), kName);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->listCar.items, player.listCar.items);
    EXPECT_TRUE(log.Contains(std::string("[LoadData] Done: ") + kName));

    FileDataHelper::Delete(dir.Str(), kName);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(log.Contains("ResetData DONE!"));
}

TEST_F(FileDataHelperTest, MissingFileIsNoRecord) {
    tf::LogCapture log;
    EXPECT_FALSE(FileDataHelper::Load(dir.Str(), kName));
    EXPECT_TRUE(log.Contains(std::string("[LoadData] Error ") + kName + " NOT found"));
    FileDataHelper::Delete(dir.Str(), kName);
    EXPECT_FALSE(log.Contains("ResetData DONE!"));
}

TEST_F(FileDataHelperTest, UnreadableOrForeignFilesAreKeptAsideAndTreatedAsMissing) {
    const auto progress = VectorBytes("progress.gd");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"foreign root", VectorBytes("foreign_root.gd")},
        {"truncated", std::vector<std::uint8_t>(progress.begin(), progress.begin() + 2000)},
        {"empty", {}},
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.bytes);
        tf::LogCapture log;
        EXPECT_FALSE(FileDataHelper::Load(dir.Str(), kName));
        EXPECT_TRUE(log.Contains(std::string("[LoadData] Error ") + kName));
        EXPECT_FALSE(log.Contains("[LoadData] Done"));
        EXPECT_EQ(Stored(SavePath() + ".corrupt"), c.bytes);
        EXPECT_EQ(Stored(SavePath()), c.bytes) << "loading changes nothing on disk";
    }
    // The fresh record the game then saves leaves the copy alone.
    ASSERT_TRUE(FileDataHelper::Save(dir.Str(), kName, savetest::NewPlayer(), nullptr));
    EXPECT_EQ(Stored(SavePath() + ".corrupt"), cases[3].bytes);
}

TEST_F(FileDataHelperTest, LoadsFilesWithBytesAfterTheEndRecord) {
    // What an older game left when it wrote a shorter record over a longer one in place.
    auto bytes = VectorBytes("new.gd");
    const auto progress = VectorBytes("progress.gd");
    bytes.insert(bytes.end(), progress.begin() + static_cast<std::ptrdiff_t>(bytes.size()), progress.end());
    Put(bytes);
    const auto loaded = FileDataHelper::Load(dir.Str(), kName);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "KT04217");
    EXPECT_TRUE(loaded->listCar.empty());
}

TEST_F(FileDataHelperTest, FailedSaveKeepsTheOldFileAndReportsTheError) {
    const auto old = VectorBytes("progress.gd");
    Put(old);
    // A folder where the new file would go makes the write fail before anything is renamed.
    std::filesystem::create_directory(SavePath() + ".tmp");
    std::string reported;
    tf::LogCapture log;
    EXPECT_FALSE(FileDataHelper::Save(dir.Str(), kName, savetest::NewPlayer(),
                                      [&](const std::string& reason) { reported = reason; }));
    EXPECT_EQ(Stored(SavePath()), old);
    EXPECT_NE(reported.find(SavePath()), std::string::npos) << reported;
    EXPECT_FALSE(log.Contains("Save Done"));
}

TEST_F(FileDataHelperTest, SaveIntoAFolderThatCannotExistFails) {
    // Permissions do not stop root, but a regular file where a folder should be stops everyone.
    ASSERT_TRUE(tf::files::WriteAtomically(dir.File("blocker"), std::string("x")));
    bool reported = false;
    EXPECT_FALSE(FileDataHelper::Save(dir.File("blocker") + "/data", kName, savetest::NewPlayer(),
                                      [&](const std::string&) { reported = true; }));
    EXPECT_TRUE(reported);
    EXPECT_FALSE(FileDataHelper::Save(dir.File("blocker") + "/data", kName, savetest::NewPlayer(), nullptr));
}

} // namespace
