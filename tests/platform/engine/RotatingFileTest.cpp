// Log files that keep the previous generation and never pass their cap.
#include "engine/RotatingFile.h"

#include "engine/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace tf {
namespace {

// Scratch folder for one test. The process id and test name in its path keep test processes
// running side by side out of each other's files.
struct Dir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tf-rotating-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Dir() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Dir() { std::filesystem::remove_all(path); }
    std::string File(std::string_view name) const { return (path / name).string(); }
};

// Returns an empty string for a missing file too, so an expected "" also covers a file that was
// never created.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RotatingFileTest, EachRunKeepsThePreviousOneAsDotOne) {
    Dir dir;
    const std::string path = dir.File("game.log");
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // looks at the file.
    std::ofstream(path) << "run 1\n";
    RotatingFile file;
    ASSERT_TRUE(file.Open(path, 1000, RotatingFile::Start::KeepPrevious));
    file.Write("run 2\n");
    // Read while the file is still open: Write must have passed its text on without waiting for
    // Close.
    EXPECT_EQ(Read(path), "run 2\n");
    EXPECT_EQ(Read(path + ".1"), "run 1\n");
    // Opening again without Close rotates as well: run 2 moves to .1 and replaces run 1 there.
    ASSERT_TRUE(file.Open(path, 1000, RotatingFile::Start::KeepPrevious));
    file.Write("run 3\n");
    file.Close();
    EXPECT_EQ(Read(path), "run 3\n");
    EXPECT_EQ(Read(path + ".1"), "run 2\n");
}

TEST(RotatingFileTest, AGenerationNeverPassesTheCap) {
    struct Case {
        const char* name;
        RotatingFile::Start start;
        const char* existing;
        std::vector<std::string> writes;
        const char* current;
        const char* previous;
    };
    // With the cap of 10 used below, "full" holds 4 + 4 = 8 bytes; another 4 would make 12, so the
    // 8 move to .1 first. Existing bytes count too: 7 + 4 = 11 rotates. A 12-byte text is not
    // split but gets a generation of its own, and the next write pushes it to .1, where it
    // replaces "aa".
    const Case cases[] = {
        {"fits", RotatingFile::Start::Append, "", {"aaaa", "bbbb"}, "aaaabbbb", ""},
        {"full", RotatingFile::Start::Append, "", {"aaaa", "bbbb", "cccc"}, "cccc", "aaaabbbb"},
        {"earlier run counts", RotatingFile::Start::Append, "0123456", {"aaaa"}, "aaaa", "0123456"},
        {"one text over the cap",
         RotatingFile::Start::Append,
         "",
         {"aa", "0123456789xx", "bb"},
         "bb",
         "0123456789xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dir dir;
        const std::string path = dir.File("events.jsonl");
        // An empty string means that no file is created, so Open also has to cope with a missing
        // one.
        if (*c.existing) std::ofstream(path) << c.existing;
        RotatingFile file;
        ASSERT_TRUE(file.Open(path, 10, c.start));
        for (const std::string& text : c.writes)
            file.Write(text);
        EXPECT_EQ(Read(path), c.current);
        EXPECT_EQ(Read(path + ".1"), c.previous);
    }
}

TEST(LogFileTest, TheLogOfThePreviousRunSurvivesTheNextStart) {
    Dir dir;
    const std::string path = dir.File("trailflip.log");
    Log::SetEcho(false);
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("[App] first run");
    // A second OpenFile stands in for the next start of the game and must rotate without a
    // CloseFile before it.
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Warning("[App] second run");
    Log::CloseFile();
    Log::SetEcho(true);
    EXPECT_EQ(Read(path + ".1"), "I [App] first run\n");
    EXPECT_EQ(Read(path), "W [App] second run\n");
}

} // namespace
} // namespace tf
