/*
 * Runs races without a window, records them and plays the records back, expecting the same result
 * down to the float bits. Content is loaded once and shared; LevelSetup describes a race to
 * record, and Replayed builds one that is driven by a record. A played race is recorded again,
 * which lets the tests compare two records and not just two times. The last two tests cover the
 * opposite: changed controls must change the outcome, and a record that does not fit is turned
 * away before it runs.
 */
#include "engine/Log.h"
#include "race/check/HeadlessRace.h"
#include "race/replay/ReplayStore.h"

#include <bit>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

const std::string kContent = std::string(TRAILFLIP_SOURCE_DIR) + "/content";

// The static is filled on the first call, so the races share one loaded copy instead of reading
// the content folder again.
std::shared_ptr<const RaceContent> Content() {
    static const auto content = LoadRaceContent(kContent);
    return content;
}

RaceSetup LevelSetup(std::int32_t mode, std::int32_t level) {
    RaceSetup setup;
    setup.contentDir = kContent;
    setup.content = Content();
    setup.mode = mode;
    setup.level = level;
    return setup;
}

// Mode and level 0 are not those of the record, and no time limit is passed on. The replay has to
// bring its own level and rules, otherwise the second race could not match the first.
RaceResult Replayed(const Replay& replay) {
    RaceSetup setup = LevelSetup(0, 0);
    setup.replay = std::make_shared<const Replay>(replay);
    return RunHeadlessRace(setup);
}

struct Case {
    int mode, level;
    bool timeUps; ///< a time limit of 10 s: the referee's continues come into the record
};

class ReplayRace : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayRace, ReRunningTheRecordReachesTheSameFinishToTheBit) {
    tf::Log::SetEcho(false);
    const Case c = GetParam();
    RaceSetup setup = LevelSetup(c.mode, c.level);
    if (c.timeUps) {
        setup.remote = RemoteConfig{};
        setup.remote->UseTimeUp = true;
        setup.remote->TimeUpValue = 10;
        setup.remote->TimeUpExtra = 6;
        setup.remote->MaxRevive = 5;
    }
    const RaceResult first = RunHeadlessRace(setup);
    ASSERT_TRUE(first.finished) << first.problem;
    ASSERT_TRUE(first.replay);
    const Replay& record = *first.replay;
    if (c.timeUps) {
        // Without continues in the record, this case would show nothing about replaying them.
        EXPECT_GE(record.commands.size(), 2u);
    }
    // Comparing bit patterns is stricter than == on floats, which takes 0.0 and -0.0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(record.end.time), std::bit_cast<std::uint32_t>(first.time));
    const std::vector<std::uint8_t> bytes = EncodeReplay(record);
    EXPECT_LT(bytes.size(), 2048u) << "the longest level too";
    const auto decoded = DecodeReplay(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, record);

    // Plays the decoded copy, so anything lost in encoding would show up in the race as well.
    const RaceResult again = Replayed(*decoded);
    ASSERT_TRUE(again.finished) << again.problem;
    ASSERT_TRUE(again.replay);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(again.time), std::bit_cast<std::uint32_t>(first.time));
    EXPECT_EQ(again.replay->end, record.end) << "finish time and chassis pose, bit for bit";
    EXPECT_EQ(again.replay->controls, record.controls);
    EXPECT_EQ(again.replay->commands, record.commands);
    EXPECT_EQ(again.crashes, first.crashes);
    tf::Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayRace,
                         ::testing::Values(Case{1, 1, false}, Case{2, 12, false}, Case{1, 7, true}));

// A window's frames jitter, and the race starts wherever the menus left the physics step: the
// replay still re-runs it step for step.
TEST(ReplayRace, AWindowRaceStartedMidStepReRunsToTheBit) {
    tf::Log::SetEcho(false);
    RaceSetup setup = LevelSetup(1, 1);
    // Jitter without a random source, so the first race is repeatable too. The remainder is 0 to
    // 22: n = 1 gives 7, a 13 ms frame, and n = 3 gives 21, a 27 ms frame. Some frames therefore
    // hold no 20 ms physics step and others hold two.
    setup.frameSeconds = [](std::uint64_t n) {
        if (n == 0) return 0.013f; // the menus' last frame: 13 ms into a 20 ms step
        return 0.006f + 0.001f * static_cast<float>((n * 7919u) % 23u); // 6..28 ms
    };
    const RaceResult first = RunHeadlessRace(setup);
    ASSERT_TRUE(first.finished) << first.problem;
    ASSERT_TRUE(first.replay);
    const RaceResult again = Replayed(*first.replay);
    ASSERT_TRUE(again.finished) << again.problem;
    ASSERT_TRUE(again.replay);
    EXPECT_EQ(again.replay->end, first.replay->end) << "finish time and chassis pose, bit for bit";
    EXPECT_EQ(again.replay->controls, first.replay->controls);
    tf::Log::SetEcho(true);
}

TEST(ReplayRace, OneChangedStepOfControlsEndsElsewhere) {
    tf::Log::SetEcho(false);
    const RaceResult first = RunHeadlessRace(LevelSetup(1, 5));
    ASSERT_TRUE(first.replay);
    Replay changed = *first.replay;
    // An entry stands for a run of steps with the same bits, so the XOR turns SpeedUp over for the
    // whole middle run.
    Replay::Controls& run = changed.controls[changed.controls.size() / 2];
    run.bits ^= ReplayControl::SpeedUp;
    RaceSetup setup = LevelSetup(0, 0);
    setup.replay = std::make_shared<const Replay>(changed);
    // The altered ride may crash or stand still and never reach the goal; the cap ends it.
    setup.maxSeconds = 90;
    const RaceResult again = RunHeadlessRace(setup);
    // A race that leaves no replay counts as different too, and the && keeps the missing one from
    // being read.
    const bool same = again.replay && again.replay->end == first.replay->end;
    EXPECT_FALSE(same) << "the check must see what the controls did";
    tf::Log::SetEcho(true);
}

TEST(ReplayRace, AReplayOfAnotherBuildOrLevelIsRefusedWithTheReason) {
    tf::Log::SetEcho(false);
    const RaceResult first = RunHeadlessRace(LevelSetup(1, 2));
    ASSERT_TRUE(first.replay);
    Replay otherBuild = *first.replay;
    otherBuild.build = "0.9.0 (1)";
    RaceResult refused = Replayed(otherBuild);
    EXPECT_FALSE(refused.finished);
    EXPECT_EQ(refused.frames, 0) << "not played";
    EXPECT_EQ(refused.problem, "recorded by Trail Flip 0.9.0 (1), this is " + ReplayBuildId());

    // The build is the right one again, so the refusal comes from the level: the hash still
    // belongs to level 2 while the number now selects level 3.
    Replay otherLevel = *first.replay;
    otherLevel.level = 3; // the same number of another level file
    refused = Replayed(otherLevel);
    EXPECT_FALSE(refused.finished);
    EXPECT_EQ(refused.problem, "recorded on another version of mode 1 level 3");
    tf::Log::SetEcho(true);
}

} // namespace
} // namespace Pellam
