/*
 * Runs the save file through writing, reading and deleting on a real scratch folder, and checks
 * what is on disk after each step as well as what is returned and logged. Reading sorts a bad file
 * into two kinds: a damaged one, whose bytes were read but are no record, and an unreadable one,
 * whose bytes could not be had. A damaged file is first copied aside, and only when that copy
 * exists may a new record take its place. An unreadable one is left alone. Stored byte vectors
 * serve as the reference for the file format.
 */
#include "data/save/FileDataHelper.h"

#include "SaveRecords.h"
#include "SaveTestSupport.h"
#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Pellam;
using savetest::ScratchDir;
using savetest::VectorBytes;

constexpr const char* kName = "com.pellam.trailflip";

// Each test gets a new fixture and with it its own ScratchDir, so files and corrupt copies from
// one test cannot be counted in another.
class FileDataHelperTest : public testing::Test {
protected:
    void SetUp() override { tf::Log::SetEcho(false); }
    // The echo setting is shared by the whole program, so it is switched back on for tests that
    // run later.
    void TearDown() override { tf::Log::SetEcho(true); }

    std::string SavePath() const { return FileDataHelper::PathOf(dir.Str(), kName); }
    // An ASSERT in a helper leaves only the helper, not the test that called it; the test is
    // marked as failed but runs on.
    void Put(const std::vector<std::uint8_t>& bytes) const {
        ASSERT_TRUE(tf::files::WriteAtomically(SavePath(), bytes));
    }
    // A missing or unreadable file also comes back as no bytes, so where its existence matters the
    // tests ask the file system or Copies().
    std::vector<std::uint8_t> Stored(const std::string& path) const {
        return tf::files::ReadBytes(path).value_or(std::vector<std::uint8_t>{});
    }
    /// The corrupt copies beside the save, oldest first.
    std::vector<std::string> Copies() const {
        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Str()))
            if (entry.path().filename().string().starts_with(std::string(kName) + ".gd.corrupt-"))
                copies.push_back(entry.path().string());
        // A directory is listed in no particular order. The copies' names sort by age, so after
        // this front() is the oldest and back() the newest.
        std::sort(copies.begin(), copies.end());
        return copies;
    }

    ScratchDir dir;
};

TEST_F(FileDataHelperTest, SavesLoadsAndDeletes) {
    tf::LogCapture log;
    const PlayerModel player = savetest::ProgressPlayer();
    ASSERT_TRUE(FileDataHelper::Save(dir.Str(), kName, player, nullptr));
    // Compared byte for byte, so any change to the written format shows up even if the loader
    // could still read the result.
    EXPECT_EQ(Stored(SavePath()), VectorBytes("progress.gd"));
    EXPECT_TRUE(log.Contains(std::string("[FileData] Save Done: ") + kName + "\n" + SavePath()));

    ASSERT_TRUE(FileDataHelper::Save(dir.Str(), kName, player, nullptr));
    // Writing over an existing file also gives the local time.
    const std::string& overwrite = log.Lines().back();
    // A space follows the name here, where the first save had a line break: the time stands
    // between name and path. Its value changes with every run, so only its place and the closing M
    // are checked.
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
    // Deleting a file that is not there is quietly accepted, but it must not claim success in the
    // log.
    EXPECT_FALSE(log.Contains("ResetData DONE!"));
}

TEST_F(FileDataHelperTest, DamagedFilesAreCopiedAsideBeforeAnythingMayReplaceThem) {
    const auto progress = VectorBytes("progress.gd");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Four ways to be no record: a valid stream with the wrong root, a real save cut off after
    // 2000 bytes, no bytes at all, and plain text. The empty file matters because it must count as
    // damaged, not as missing.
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
        const SaveFileRead read = FileDataHelper::Read(dir.Str(), kName);
        EXPECT_EQ(read.state, SaveFileState::Damaged);
        EXPECT_FALSE(read.record);
        // MayReplace is true for a damaged file only because its bytes are already kept elsewhere;
        // the test with the failing writer shows the other outcome.
        EXPECT_TRUE(read.copyKept && read.MayReplace());
        EXPECT_TRUE(log.Contains(std::string("[LoadData] Error ") + kName));
        EXPECT_FALSE(log.Contains("[LoadData] Done"));
        // Stops before back() is called on an empty list.
        ASSERT_FALSE(Copies().empty());
        EXPECT_EQ(Stored(Copies().back()), c.bytes) << "the newest copy is this file";
        EXPECT_EQ(Stored(SavePath()), c.bytes) << "loading changes nothing on disk";
    }
    // Every damaged file so far has its own copy; the fresh record the game then saves leaves them alone.
    EXPECT_EQ(Copies().size(), std::size(cases));
    ASSERT_TRUE(FileDataHelper::Save(dir.Str(), kName, savetest::NewPlayer(), nullptr));
    // The first and last cases are checked again after the save, to show that writing the new
    // record neither removed nor overwrote a copy.
    EXPECT_EQ(Stored(Copies().front()), cases[0].bytes);
    EXPECT_EQ(Stored(Copies().back()), cases[3].bytes);
}

TEST_F(FileDataHelperTest, OnlyTheNewestCorruptCopiesAreKept) {
    // Three more damaged files than may be kept. The second byte is the round number, so each copy
    // can be told from the others.
    for (std::uint8_t n = 0; n < FileDataHelper::CorruptGenerations + 3; ++n) {
        Put({'x', n});
        FileDataHelper::Read(dir.Str(), kName);
    }
    const std::vector<std::string> copies = Copies();
    ASSERT_EQ(copies.size(), FileDataHelper::CorruptGenerations);
    // Rounds 0, 1 and 2 have been dropped, so the copy at index 0 holds round 3, and index i holds
    // i + 3.
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(Stored(copies[i]), (std::vector<std::uint8_t>{'x', static_cast<std::uint8_t>(i + 3)}));
}

TEST_F(FileDataHelperTest, ADamagedFileWhoseCopyCannotBeWrittenMayNotBeReplaced) {
    const std::vector<std::uint8_t> damaged{'b', 'a', 'd'};
    Put(damaged);
    tf::LogCapture log;
    // The third argument replaces the function that writes the copy. It fails as a full disk
    // would, with errno set as the system call would set it.
    const SaveFileRead read = FileDataHelper::Read(
        dir.Str(), kName, [](const std::string&, std::span<const std::uint8_t>, tf::files::WriteOptions) {
            errno = ENOSPC;
            return false;
        });
    EXPECT_EQ(read.state, SaveFileState::Damaged);
    // Without a copy the file on disk is the only one left, so a caller that respects MayReplace
    // keeps it from being overwritten by a new record.
    EXPECT_FALSE(read.copyKept || read.MayReplace());
    EXPECT_TRUE(log.Contains("the file is left as it is"));
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(Stored(SavePath()), damaged);
}

TEST_F(FileDataHelperTest, LoadsFilesWithBytesAfterTheEndRecord) {
    // What an older game left when it wrote a shorter record over a longer one in place.
    auto bytes = VectorBytes("new.gd");
    const auto progress = VectorBytes("progress.gd");
    // Puts the end of the longer record behind the complete shorter one, from the offset where the
    // shorter one stops. This needs new.gd to be shorter than progress.gd; the result is exactly
    // as long as progress.gd.
    bytes.insert(bytes.end(), progress.begin() + static_cast<std::ptrdiff_t>(bytes.size()), progress.end());
    Put(bytes);
    const auto loaded = FileDataHelper::Load(dir.Str(), kName);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "KT04217");
    // The longer record owns bikes and the shorter one does not, so an empty list shows that
    // nothing was read past the end record.
    EXPECT_TRUE(loaded->listCar.empty());
}

TEST_F(FileDataHelperTest, FailedSaveKeepsTheOldFileAndReportsTheError) {
    const auto old = VectorBytes("progress.gd");
    Put(old);
    // The folder in place of the file makes the rename fail after the new file was written.
    const std::string blocked = dir.File("blocked");
    std::filesystem::create_directories(FileDataHelper::PathOf(blocked, kName) + "/inside");
    std::string reported;
    tf::LogCapture log;
    EXPECT_FALSE(FileDataHelper::Save(blocked, kName, savetest::NewPlayer(),
                                      [&](const std::string& reason) { reported = reason; }));
    EXPECT_NE(reported.find(FileDataHelper::PathOf(blocked, kName)), std::string::npos) << reported;
    EXPECT_FALSE(log.Contains("Save Done"));
    // The one entry is the folder planted above, so the temporary file written before the failed
    // rename has been removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(blocked), {}), 1)
        << "no temporary file is left";
    // A writer that fails (a full disk) leaves the old file as it was.
    EXPECT_FALSE(FileDataHelper::Save(
        dir.Str(), kName, savetest::NewPlayer(), nullptr, {},
        [](const std::string&, std::span<const std::uint8_t>, tf::files::WriteOptions) { return false; }));
    // Both records are valid but differ, so matching bytes show that the failed save did not touch
    // the file.
    EXPECT_EQ(Stored(SavePath()), old);
}

TEST_F(FileDataHelperTest, FilesThatCannotBeReadAreLeftAlone) {
    namespace fs = std::filesystem;
    const auto progress = VectorBytes("progress.gd");
    const std::string path = SavePath();
    // The link's target is a valid save. Following the link would load it without complaint, so
    // the refusal must come from the kind of file, not from its contents.
    const std::string elsewhere = dir.File("elsewhere.gd");
    ASSERT_TRUE(tf::files::WriteAtomically(elsewhere, progress));
    // plant is a std::function because the lambdas capture the paths, which a plain function
    // pointer could not hold.
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* reason;
    };
    // Opening a named pipe for reading normally waits for a writer, so the kind of file has to be
    // known before a blocking read is tried. The last file is a single byte over MaxSaveBytes, the
    // smallest size that must be refused.
    const Case cases[] = {
        {"a directory", [&] { fs::create_directories(path + "/keep"); }, "a directory"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "a named pipe"},
        {"a symbolic link", [&] { fs::create_symlink(elsewhere, path); }, "a symbolic link"},
        {"too large", [&] { Put(std::vector<std::uint8_t>(FileDataHelper::MaxSaveBytes + 1, 0)); },
         "more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case planted. remove_all deletes a symbolic link itself and
        // does not follow it, so the target file survives.
        fs::remove_all(path);
        c.plant();
        // symlink_status looks at the link and not at its target; status would report a regular
        // file for the link case.
        const auto before = fs::symlink_status(path).type();
        tf::LogCapture log;
        const SaveFileRead read = FileDataHelper::Read(dir.Str(), kName);
        EXPECT_EQ(read.state, SaveFileState::Unreadable);
        // No copy could be made of bytes that were not read, so replacing the file would lose them
        // for good.
        EXPECT_FALSE(read.MayReplace());
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
        EXPECT_TRUE(log.Contains(std::string("[LoadData] Error ") + kName + " cannot be read"));
        EXPECT_TRUE(Copies().empty());
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        EXPECT_EQ(Stored(elsewhere), progress) << "a link's target is never written";
    }
}

TEST_F(FileDataHelperTest, AFileWithoutReadPermissionIsLeftByteForByte) {
    const auto progress = VectorBytes("progress.gd");
    Put(progress);
    // Mode 0 shuts out the owner too. The child exits with 0 only if the file is Unreadable, may
    // not be replaced and the reason names the permission; 1 means another result and 3 that root
    // could not be given up. The group is changed before the user, because after setuid there
    // would be no right left to change it.
    ASSERT_EQ(::chmod(SavePath().c_str(), 0), 0);
    // Permissions do not stop root: the reading is done by a child that gives that up first.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
            const SaveFileRead read = FileDataHelper::Read(dir.Str(), kName);
            const bool left = read.state == SaveFileState::Unreadable && !read.MayReplace() &&
                              read.reason.find("Permission denied") != std::string::npos;
            std::_Exit(left ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    ::chmod(SavePath().c_str(), 0644);
    // The mode has been restored just above, since otherwise Stored would return no bytes here.
    EXPECT_EQ(Stored(SavePath()), progress);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(FileDataHelperTest, SaveIntoAFolderThatCannotExistFails) {
    // Permissions do not stop root, but a regular file where a folder should be stops everyone.
    ASSERT_TRUE(tf::files::WriteAtomically(dir.File("blocker"), std::string("x")));
    bool reported = false;
    EXPECT_FALSE(FileDataHelper::Save(dir.File("blocker") + "/data", kName, savetest::NewPlayer(),
                                      [&](const std::string&) { reported = true; }));
    EXPECT_TRUE(reported);
    // The error callback is optional: with null the failure is still returned and nothing is
    // called.
    EXPECT_FALSE(FileDataHelper::Save(dir.File("blocker") + "/data", kName, savetest::NewPlayer(), nullptr));
}

} // namespace
