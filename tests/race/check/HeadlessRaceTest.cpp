// The autopilot on the probe pack (flat ground with one feature each, at two run-up lengths), and
// the failure report of a race on a level made to fail.
#include "race/check/HeadlessRace.h"

#include "engine/Log.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Pellam {
namespace {

constexpr const char* kContent = TRAILFLIP_SOURCE_DIR "/content";
const std::string kLevels = TRAILFLIP_FIXTURES_DIR "/levels";

const std::shared_ptr<const RaceContent>& Content() {
    static const auto content = LoadRaceContent(kContent);
    return content;
}

RaceSetup FileRace(const std::string& file) {
    RaceSetup setup;
    setup.contentDir = kContent;
    setup.content = Content();
    setup.levelFile = file;
    setup.maxSeconds = 120;
    return setup;
}

std::vector<std::string> Probes() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kLevels + "/probes"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().stem().string());
    std::sort(files.begin(), files.end());
    return files;
}

class AutopilotProbe : public testing::TestWithParam<std::string> {};

TEST_P(AutopilotProbe, FinishesWithoutACrash) {
    tf::Log::SetEcho(false);
    const RaceResult result = RunHeadlessRace(FileRace(kLevels + "/probes/" + GetParam() + ".json"));
    tf::Log::SetEcho(true);
    EXPECT_TRUE(result.finished) << result.problem;
    EXPECT_EQ(result.crashes, 0) << (result.crashReports.empty() ? "" : result.crashReports.front());
}

INSTANTIATE_TEST_SUITE_P(Probes, AutopilotProbe, testing::ValuesIn(Probes()), [](const auto& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
});

// A 4 m wall across the track at x = 30: the rider's head meets it nose-down, every time.
TEST(HeadlessRaceFailure, SaysWhereAndHowTheBikeCrashedOrGotStuck) {
    tf::Log::SetEcho(false);
    const std::string wall = kLevels + "/fail/wall_at_30m.json";
    RaceSetup crashing = FileRace(wall);
    crashing.maxCrashes = 3;
    const RaceResult crashed = RunHeadlessRace(crashing);
    RaceSetup impatient = FileRace(wall);
    impatient.stuckSeconds = 2; // the ride back from the respawn makes no new headway
    const RaceResult stuck = RunHeadlessRace(impatient);
    tf::Log::SetEcho(true);

    EXPECT_FALSE(crashed.finished);
    EXPECT_EQ(crashed.problem.rfind("more than 3 crashes, the last crash at x = 29.", 0), 0u)
        << crashed.problem;
    ASSERT_EQ(crashed.crashReports.size(), 3u);
    const std::string& first = crashed.crashReports.front();
    EXPECT_EQ(first.rfind("crash at x = 29.", 0), 0u) << first;
    EXPECT_NE(first.find("Head touched Ground 0 (Terrain)"), std::string::npos) << first;
    EXPECT_NE(first.find("deg nose-down at "), std::string::npos) << first;

    EXPECT_FALSE(stuck.finished);
    EXPECT_EQ(stuck.problem.rfind("stuck at x = 29 m, y = 1 m: no headway for 2 s", 0), 0u) << stuck.problem;
}

} // namespace
} // namespace Pellam
