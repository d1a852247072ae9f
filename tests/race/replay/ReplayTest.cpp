/*
 * Covers the replay record itself: encoding and decoding, the reasons for refusing one, and the
 * folder of kept replays. Sample builds one filled-in record that the tests change a field at a
 * time, so a refusal can be traced to that field. The store test works on a temporary folder, and
 * its steps build on each other, because each KeepReplay is judged against the best file the step
 * before left behind.
 */
#include "race/replay/Replay.h"

#include "engine/Log.h"
#include "race/replay/ReplayStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

namespace fs = std::filesystem;

Replay Sample(float time = 41.25f) {
    Replay replay;
    replay.build = ReplayBuildId();
    replay.mode = 2;
    replay.level = 7;
    replay.car = 3;
    replay.levelHash = LevelContentHash("level text");
    replay.useTimeUp = true;
    replay.timeUpValue = 12.5f;
    replay.maxRevive = 1;
    // Frames are stored as runs of a count and a length: 0 to 599 last 1/60 s, frame 600 lasts
    // 0.031 s, and five more follow, 606 in total.
    replay.frames = {{600, 1.0f / 60.0f}, {1, 0.031f}, {5, -0.0f}};
    // Steps 0 to 2 have no control held, 3 to 70002 have two, and step 70003 has the bits of 15.
    // The count 70000 does not fit in 16 bits.
    replay.controls = {{3, 0}, {70000, ReplayControl::SpeedUp | ReplayControl::RotateCCW}, {1, 15}};
    replay.commands = {
        {12, ReplayCommand::Pause}, {12, ReplayCommand::Resume}, {900, ReplayCommand::Continue}};
    replay.end = {true, time, -3.5f, 1e-20f, -3.14159f};
    return replay;
}

TEST(Replay, EncodesEveryFieldAndReadsItBackExactly) {
    const Replay replay = Sample();
    const auto bytes = EncodeReplay(replay);
    const auto back = DecodeReplay(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, replay);
    EXPECT_EQ(back->FrameCount(), 606u);
    EXPECT_EQ(back->FrameSeconds(600), 0.031f);
    EXPECT_EQ(back->FrameSeconds(10000), 1.0f / 60.0f) << "past the record: the virtual frame";
    // Looks at both sides of each change of run: 2 and 3, then 70003 and 70004. Past the last run
    // no control is held.
    EXPECT_EQ(back->ControlsAt(2), 0);
    EXPECT_EQ(back->ControlsAt(3), ReplayControl::SpeedUp | ReplayControl::RotateCCW);
    EXPECT_EQ(back->ControlsAt(70003), 15);
    EXPECT_EQ(back->ControlsAt(70004), 0);
}

TEST(Replay, DamagedBytesAreRefusedWithAReasonNeverReadHalfway) {
    const auto bytes = EncodeReplay(Sample());
    // Cuts the record at each possible length, from no bytes to one short of complete. Each cut
    // must fail with a text, wherever in a field it falls.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        EXPECT_FALSE(DecodeReplay(std::span(bytes.data(), size), &error)) << size;
        EXPECT_FALSE(error.empty());
    }
    struct Case {
        std::size_t at;
        std::uint8_t value;
        const char* reason;
    };
    // Byte 0 belongs to the signature and byte 4 holds the format number, which the message
    // repeats.
    for (const Case& c : {Case{0, 'X', "not a Trail Flip replay"}, Case{4, 9, "replay format 9"}}) {
        auto damaged = bytes;
        damaged[c.at] = c.value;
        std::string error;
        EXPECT_FALSE(DecodeReplay(damaged, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    auto longer = bytes;
    // A complete record with one byte left over is refused, so the length has to match exactly.
    longer.push_back(0);
    std::string error;
    EXPECT_FALSE(DecodeReplay(longer, &error));
    EXPECT_NE(error.find("goes on"), std::string::npos);
    // A huge list length must not be believed (nor allocated).
    std::vector<std::uint8_t> huge = {'T', 'F', 'R', 'P', 1, 0, 2, 2, 2, 0, 0, 0,    0,    0,    0,    0,
                                      0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x0f};
    EXPECT_FALSE(DecodeReplay(huge, &error));
}

TEST(Replay, SaysWhyItCannotBePlayedHere) {
    Replay replay = Sample();
    // An empty string means the replay can be played. The level is compared through the hash of
    // its text, so an edit is noticed though mode and level number are the same.
    EXPECT_EQ(ReplayMismatch(replay, "level text"), "");
    EXPECT_EQ(ReplayMismatch(replay, "level text, edited"), "recorded on another version of mode 2 level 7");
    replay.build = "0.1 (1)";
    EXPECT_EQ(ReplayMismatch(replay, "level text"),
              "recorded by Trail Flip 0.1 (1), this is " + ReplayBuildId());
}

struct DataDir {
    // The object's own address in the name keeps two folders apart while both objects are alive.
    fs::path path = fs::temp_directory_path() /
                    ("trailflip_replays_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    DataDir() { tf::Log::SetEcho(false); }
    ~DataDir() {
        std::error_code error;
        // The overload with an error code does not throw on a file system error, which a
        // destructor must not let out.
        fs::remove_all(path, error);
        tf::Log::SetEcho(true);
    }
};

TEST(ReplayStore, KeepsTheLastTwentyAndTheFastestFinishOfEachLevel) {
    DataDir data;
    const std::string dir = data.path.string();
    // The times cycle through 40 to 46 s, so the fastest comes back at i = 7, 14 and 21. The files
    // are numbered from 1; after 25 of them the last twenty are 6 to 25.
    for (int i = 0; i < 25; ++i)
        KeepReplay(dir, Sample(40.0f + static_cast<float>(i % 7)));
    std::vector<std::string> recent;
    for (const auto& entry : fs::directory_iterator(RecentReplayFolder(dir)))
        recent.push_back(entry.path().filename().string());
    std::sort(recent.begin(), recent.end());
    EXPECT_EQ(recent.size(), 20u);
    EXPECT_FALSE(fs::exists(fs::path(RecentReplayFolder(dir)) / "5.tfr"));
    EXPECT_TRUE(fs::exists(fs::path(RecentReplayFolder(dir)) / "6.tfr"));
    EXPECT_TRUE(fs::exists(fs::path(RecentReplayFolder(dir)) / "25.tfr"));
    const auto best = ReadReplayFile(BestReplayPath(dir, 2, 7));
    ASSERT_TRUE(best);
    EXPECT_EQ(best->end.time, 40.0f);

    // One second would beat the best of 40 s, so only the finished flag keeps this one out.
    Replay unfinished = Sample(1.0f);
    unfinished.end.finished = false;
    KeepReplay(dir, unfinished);
    EXPECT_FALSE(fs::exists(fs::path(RecentReplayFolder(dir)) / "26.tfr")) << "only finished races";

    // The stream is a temporary and closes at the end of the statement, so the damaged text is on
    // disk before KeepReplay looks at the file.
    std::ofstream(BestReplayPath(dir, 2, 7), std::ios::trunc) << "damaged";
    KeepReplay(dir, Sample(45.0f));
    // 45 s is slower than the 40 s that stood here; it gets in because an unreadable best does not
    // count.
    EXPECT_EQ(ReadReplayFile(BestReplayPath(dir, 2, 7))->end.time, 45.0f) << "a damaged best is replaced";
    KeepReplay(dir, Sample(44.0f));
    EXPECT_EQ(ReadReplayFile(BestReplayPath(dir, 2, 7))->end.time, 44.0f);
    KeepReplay(dir, Sample(46.0f));
    EXPECT_EQ(ReadReplayFile(BestReplayPath(dir, 2, 7))->end.time, 44.0f) << "slower: the best stays";
    Replay otherBuild = Sample(30.0f);
    otherBuild.build = "0.1 (1)";
    // Written straight to the file, past KeepReplay's own comparison. At 30 s it is faster than
    // the 46 s that follow, yet it has to give way because its build differs.
    ASSERT_TRUE(WriteReplayFile(BestReplayPath(dir, 2, 7), otherBuild));
    KeepReplay(dir, Sample(46.0f));
    EXPECT_EQ(ReadReplayFile(BestReplayPath(dir, 2, 7))->end.time, 46.0f)
        << "a best that no longer plays goes";

    std::string error;
    EXPECT_FALSE(ReadReplayFile(dir + "/nothing.tfr", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    KeepReplay("", Sample()); // no data directory: nothing, no crash
}

} // namespace
} // namespace Pellam
