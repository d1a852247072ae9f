#include "engine/Log.h"
#include "race/check/HeadlessRace.h"
#include "race/replay/ReplayStore.h"

#include <bit>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

const std::string kContent = std::string(TRAILFLIP_SOURCE_DIR) + "/content";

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

RaceResult Replayed(const Replay& replay) {
    RaceSetup setup = LevelSetup(0, 0);
    setup.replay = std::make_shared<const Replay>(replay);
    return RunHeadlessRace(setup);
}

/// Level 1 revives its crashes by itself, the others take the referee's continues.
class ReplayRace : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ReplayRace, ReRunningTheRecordReachesTheSameFinishToTheBit) {
    tf::Log::SetEcho(false);
    const auto [mode, level] = GetParam();
    const RaceResult first = RunHeadlessRace(LevelSetup(mode, level));
    ASSERT_TRUE(first.finished) << first.problem;
    ASSERT_TRUE(first.replay);
    const Replay& record = *first.replay;
    std::fprintf(stderr, "time %.3f crashes %d frames %lld bytes %zu runs %zu cmds %zu\n", first.time, first.crashes, first.frames, EncodeReplay(record).size(), record.controls.size(), record.commands.size());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(record.end.time), std::bit_cast<std::uint32_t>(first.time));
    const std::vector<std::uint8_t> bytes = EncodeReplay(record);
    EXPECT_LT(bytes.size(), 2048u);
    const auto decoded = DecodeReplay(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, record);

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

INSTANTIATE_TEST_SUITE_P(Levels, ReplayRace, ::testing::Values(std::pair{1, 1}, std::pair{1, 5}, std::pair{2, 3}));

} // namespace
} // namespace Pellam
