// A race from a save whose remote settings once hung races: the settings are repaired on load and
// the race reaches the finish.
#include "race/check/HeadlessRace.h"

#include "data/FileSaveStore.h"
#include "engine/AppInfo.h"
#include "engine/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Pellam::test {
namespace {

TEST(HeadlessRaceTest, HangingRemoteSettingsInTheSaveDoNotReachTheRace) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("trailflip-hanging-remote-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PlayerModel player;
    player.ResetData(DateTime::UtcFromCivil(2024, 6, 10, 12, 0, 0), 1);
    player.remoteConfig.UseTimeUp = true;
    player.remoteConfig.TimeUpValue = 0; // time up on every step
    player.remoteConfig.MaxRevive = -1;  // and not one revive
    ASSERT_TRUE(FileSaveStore(dir.string(), std::string(tf::AppInfo::identifier())).Save(player, {}));

    tf::Log::SetEcho(false);
    tf::LogCapture log;
    RaceSetup setup;
    setup.contentDir = TRAILFLIP_SOURCE_DIR "/content";
    setup.dataDir = dir.string();
    setup.maxSeconds = 120;
    const RaceResult result = RunHeadlessRace(setup);
    EXPECT_TRUE(result.finished) << result.problem;
    EXPECT_GT(result.time, 0.0f);
    EXPECT_LT(result.time, 30.0f); // within the default limit, so no time-up came
    EXPECT_TRUE(log.Contains("TimeUpValue: 0 is outside 1 to 3600; the default 30 is kept"));
    EXPECT_TRUE(log.Contains("MaxRevive: -1 is outside 0 to 100; the default 3 is kept"));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Pellam::test
