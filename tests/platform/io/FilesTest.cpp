// Whole-file reads that never block or throw, writes that never go through a planted link, the folder lock.
#include "io/Files.h"

#include "io/DirLock.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tf::files {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so every test gets a folder of its own.
// The process id keeps parallel test processes apart, and the counter does the same for tests
// within one process.
class FilesTest : public testing::Test {
protected:
    FilesTest() {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("tf_files_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a crashed run may have left a folder of this name. Its files
        // would upset the entry count in the link test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FilesTest() override { fs::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(FilesTest, ReadsOnlyRegularFilesAndSaysWhyNot) {
    ASSERT_TRUE(WriteAtomically(At("file"), std::string("abc")));
    // One size serves both sides of the limit: 100 bytes are refused at maxBytes 99 and read at
    // 100, so the bound is inclusive.
    ASSERT_TRUE(WriteAtomically(At("big"), std::string(100, 'x')));
    fs::create_directory(At("folder"));
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0644), 0);
    fs::create_symlink(At("file"), At("link"));
    struct Case {
        const char* name;
        ReadOptions options;
        ReadFault fault;
        const char* reason;
    };
    const Case cases[] = {
        {"file", {}, ReadFault::None, ""},
        {"missing", {}, ReadFault::Missing, "not found"},
        {"folder", {}, ReadFault::NotRegular, "a directory"},
        {"pipe", {}, ReadFault::NotRegular, "a named pipe"}, // returns at once, with no writer
        {"link", {.followLinks = false}, ReadFault::NotRegular, "a symbolic link"},
        {"link", {}, ReadFault::None, ""},
        {"big", {.maxBytes = 99}, ReadFault::TooLarge, "more than 99"},
        {"big", {.maxBytes = 100}, ReadFault::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadOutcome read = ReadFile(At(c.name), c.options);
        EXPECT_EQ(read.fault, c.fault);
        // The reason is matched as a substring. An empty expected reason is found in any text, so
        // the rows that succeed do not constrain it.
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
        // This equality holds because the files that read here have content. A row for an empty
        // file would succeed with no bytes and fail the check.
        EXPECT_EQ(read.ok(), !read.bytes.empty());
    }
    EXPECT_FALSE(ReadText(At("folder"))) << "no exception escapes";
}

TEST_F(FilesTest, WritesNeverGoThroughAPlantedLink) {
    const std::string target = At("target");
    ASSERT_TRUE(WriteAtomically(target, std::string("precious")));
    const std::string path = At("save.gd");
    // The fixed temporary name of old, and the file itself.
    fs::create_symlink(target, path + ".tmp");
    fs::create_symlink(target, path);
    ASSERT_TRUE(WriteAtomically(path, std::string("new")));
    // The old content shows that the link at the save's path was replaced by a regular file and
    // not followed.
    EXPECT_EQ(ReadText(target), "precious");
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
    EXPECT_EQ(ReadText(path), "new");
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The dash matters: the planted save.gd.tmp link is still in the folder and must not count
        // as a leftover.
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << "a temporary file is left";
        ++entries;
    }
    // The three are target, save.gd and the planted save.gd.tmp link, which the write leaves
    // alone.
    EXPECT_EQ(entries, 3);
}

TEST_F(FilesTest, ADataFolderIsLockedByOneHolderAtATime) {
    {
        DirLock first(dir.string());
        ASSERT_TRUE(first.held());
        DirLock second(dir.string());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.busy());
        EXPECT_EQ(second.reason(), "in use by another game");
        // Another process is refused too.
        EXPECT_EXIT(std::_Exit(DirLock(dir.string()).busy() ? 0 : 1), testing::ExitedWithCode(0), "");
    }
    // Both locks above end with their block, so this attempt meets no holder. Without the inner
    // braces it would be refused as busy.
    EXPECT_TRUE(DirLock(dir.string()).held()) << "the lock goes with its holder";
}

} // namespace
} // namespace tf::files
