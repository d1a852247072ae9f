// The house adverts as the player sees them, drawn by the GL renderer (under a private Xvfb when
// DISPLAY is unset) at 16:9 and 4:3: the interstitial with its countdown, then its close button, and
// the rewarded video's "Reward earned" moment. Pictures go to house-ads/ in the build folder.
#include "ads/HouseAdStage.h"
#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Log.h"
#include "support/ShotWorld.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

struct Shot {
    const char* name;
    int width, height;
};

class HouseAdShot : public ::testing::TestWithParam<Shot> {};

TEST_P(HouseAdShot, CountdownCloseButtonAndReward) {
    const Shot shot = GetParam();
    tf::Log::SetEcho(false);
    ShotWorld world(shot.width, shot.height);
    ASSERT_NO_FATAL_FAILURE(world.Open());
    tf::Engine& engine = world.engine;
    auto& data = engine.CreateObject("DataManager").AddComponent<DataManager>();
    data.SetSaveStore(std::make_unique<MemorySaveStore>());
    data.SetCatalogue(LoadCatalogue(engine.resources()));
    data.StartRoutine(data.DoLoadData());
    auto& stage = engine.CreateObject("HouseAdverts").AddComponent<HouseAdStage>();
    engine.Frame(1.0f / 60);

    auto take = [&](const std::string& what) {
        return world.Picture(TRAILFLIP_HOUSE_ADS_DIR, what + "-" + shot.name);
    };
    auto frames = [&](float seconds) { world.Seconds(seconds); };

    std::optional<bool> rewarded;
    stage.Present({tf::AdFormat::Interstitial, "inter_default", 5}, [&](bool r) { rewarded = r; });
    frames(1.0f);
    const tf::ImageData counting = take("interstitial");
    ASSERT_GT(counting.width, 0);
    EXPECT_FALSE(stage.CloseVisible());
    const glm::ivec4 corner = ShotWindow::Pixel(counting, 0.01f, 0.98f);
    EXPECT_LT(corner.r + corner.g + corner.b, 150) << "the dark backdrop";
    frames(4.2f);
    EXPECT_TRUE(stage.CloseVisible());
    const tf::ImageData closable = take("interstitial-close");
    ASSERT_GT(closable.width, 0);
    stage.Close();
    EXPECT_EQ(rewarded, false);

    stage.Present({tf::AdFormat::Rewarded, "reward_default", 3}, [&](bool r) { rewarded = r; });
    frames(3.6f);
    const tf::ImageData earned = take("rewarded");
    ASSERT_GT(earned.width, 0);
    const glm::ivec4 banner = ShotWindow::Pixel(earned, 0.5f, 0.335f); // above its words
    EXPECT_GT(banner.r, 200) << "the orange reward banner";
    EXPECT_LT(banner.b, 120);
    stage.Close();
    EXPECT_EQ(rewarded, true);
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseAdShot,
                         ::testing::Values(Shot{"16x9", 1280, 720}, Shot{"4x3", 960, 720}),
                         [](const auto& info) {
                             return std::string(info.param.name == std::string("16x9") ? "Wide" : "Square");
                         });

} // namespace
} // namespace Pellam::test
