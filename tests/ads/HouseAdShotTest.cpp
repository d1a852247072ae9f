// The house adverts as the player sees them, drawn by the GL renderer (under a private Xvfb when
// DISPLAY is unset) at 16:9 and 4:3: the interstitial with its countdown, then its close button, and
// the rewarded video's "Reward earned" moment, and a card shown again from its GPU copy alone.
// Pictures go to house-ads/ in the build folder.
#include "ads/HouseAdStage.h"
#include "engine/Log.h"
#include "support/GameData.h"
#include "support/ShotWorld.h"
#include "ui/Image.h"
#include "ui/Sprite.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

struct Shot {
    const char* name;
    int width, height;
};

class HouseAdShot : public ::testing::TestWithParam<Shot> {};

/// The house advert stage over a data service with the game's catalogue (the cards show its items).
HouseAdStage& OpenStage(tf::Engine& engine) {
    StartGameData(engine);
    auto& stage = engine.CreateObject("HouseAdverts").AddComponent<HouseAdStage>();
    engine.Frame(1.0f / 60);
    return stage;
}

TEST_P(HouseAdShot, CountdownCloseButtonAndReward) {
    const Shot shot = GetParam();
    tf::Log::SetEcho(false);
    ShotWorld world(shot.width, shot.height);
    ASSERT_NO_FATAL_FAILURE(world.Open());
    tf::Engine& engine = world.engine;
    HouseAdStage& stage = OpenStage(engine);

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

// The cards are painted once and kept on the GPU alone: the level card, shown again by a later
// interstitial, looks as it did the first time.
TEST(HouseAdCards, KeptOnTheGpuAloneAndDrawnAgainTheSame) {
    tf::Log::SetEcho(false);
    ShotWorld world(1280, 720);
    ASSERT_NO_FATAL_FAILURE(world.Open());
    tf::Engine& engine = world.engine;
    HouseAdStage& stage = OpenStage(engine);

    std::vector<tf::ImageData> levelCards;
    for (int show = 0; show < 4; ++show) { // bike, level, bike, level
        stage.Present({tf::AdFormat::Interstitial, "inter_default", 5}, [](bool) {});
        world.Seconds(1.0f);
        if (show % 2 == 1) {
            levelCards.push_back(
                world.Picture(TRAILFLIP_HOUSE_ADS_DIR, "level-card-" + std::to_string(show)));
            const tf::SceneObject* art = engine.Find("Art");
            ASSERT_NE(art, nullptr);
            const auto& sprite = art->GetComponent<tf::Image>()->sprite;
            ASSERT_NE(sprite, nullptr);
            EXPECT_GT(sprite->texture->width, 0);
            EXPECT_TRUE(sprite->texture->rgba.empty()) << "no CPU copy once uploaded";
        }
        world.Seconds(4.2f);
        ASSERT_TRUE(stage.CloseVisible());
        stage.Close();
    }
    ASSERT_EQ(levelCards.size(), 2u);
    ASSERT_GT(levelCards[0].width, 0);
    EXPECT_EQ(levelCards[0].rgba, levelCards[1].rgba) << "the reused card is not drawn blank";
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseAdShot,
                         ::testing::Values(Shot{"16x9", 1280, 720}, Shot{"4x3", 960, 720}),
                         [](const auto& info) {
                             return std::string(info.param.name == std::string("16x9") ? "Wide" : "Square");
                         });

} // namespace
} // namespace Pellam::test
