// Banner views and native panels as the player sees them, drawn by the GL renderer (under a private
// Xvfb when DISPLAY is unset) at 16:9 and 4:3: the level select with its medium rectangle and the
// native banner, then the native full-screen panel. Pictures go to ad-views/ in the build folder.
#include "ads/AdsController.h"
#include "ads/HouseBannerStage.h"
#include "boot/MainCanvas.h"
#include "engine/Log.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/adverts/AdvertLayouts.h"
#include "screens/menu/UILevel.h"
#include "services/LocalAdService.h"
#include "support/GameData.h"
#include "support/ShotWorld.h"
#include "ui_kit/UIManager.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

struct Shot {
    const char* name;
    int width, height;
};

class AdViewsShot : public ::testing::TestWithParam<Shot> {};

TEST_P(AdViewsShot, RectangleNativeBannerAndNativeFullScreen) {
    const Shot shot = GetParam();
    tf::Log::SetEcho(false);
    ShotWorld world(shot.width, shot.height);
    ASSERT_NO_FATAL_FAILURE(world.Open());
    tf::Engine& engine = world.engine;
    tf::LocalAdService network(engine.mainThread(), {{}, {}, &engine.app()});
    engine.AddSystem(network);
    StartGameData(engine);
    auto& ads = engine.CreateObject("AdsController").AddComponent<AdsController>();
    ads.SetServices(&network, nullptr);
    engine.CreateObject("HouseBanners")
        .AddComponent<HouseBannerStage>()
        .SetAttach([&network](tf::IHouseAdViews* views) { network.SetViews(views); });
    MainCanvas canvas = BuildMainCanvas(engine);
    auto frames = [&](float seconds) { world.Seconds(seconds); };
    frames(0.2f);
    auto take = [&](const std::string& what) {
        return world.Picture(TRAILFLIP_AD_VIEWS_DIR, what + "-" + shot.name);
    };

    UIManager::Instance->ShowPopup<UILevel>();
    ads.HideMrecDefault(); // first the native banner alone
    ads.RequestNativeDefault(canvas.nativeBanner);
    frames(1.5f); // the rectangle and the native advert load in a second
    const tf::ImageData banner = take("native-banner");
    ads.ShowMrecDefault();
    ASSERT_TRUE(ads.MrecVisible("mrec_default"));
    ASSERT_TRUE(canvas.nativeBanner->gameObject().activeSelf());
    const tf::ImageData menu = take("level-select");
    ASSERT_GT(menu.width, 0);
    // The rectangle's card sits bottom-left: its dark panel, not the screen behind it.
    const glm::ivec4 card =
        ShotWindow::PixelAt(menu, shot.height / 392 * 8, shot.height - shot.height / 392 * 8);
    EXPECT_LT(card.r + card.g + card.b, 200) << "the rectangle's dark card";

    AdNativePanel* full = nullptr;
    ads.NativeInter = [&]() -> AdNativeViews* {
        full = &BuildNativeInter(*canvas.canvas);
        full->Show();
        return full;
    };
    ads.LoadNativeInter({}); // as when an interstitial is wanted and none is ready
    frames(1.5f);
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->adLoading->activeSelf());
    EXPECT_FALSE(ads.MrecVisible("mrec_default")) << "the panel takes the rectangle away";
    const tf::ImageData native = take("native-full-screen");
    ASSERT_GT(native.width, 0);
    const glm::ivec4 corner = ShotWindow::PixelAt(native, 4, 4);
    EXPECT_LT(corner.r + corner.g + corner.b, 100) << "the dark screen behind the card";

    world.shots.Close();
    engine.scenes().UnloadAll();
    engine.RemoveSystem(network);
}

INSTANTIATE_TEST_SUITE_P(Screens, AdViewsShot,
                         ::testing::Values(Shot{"16x9", 1280, 720}, Shot{"4x3", 960, 720}),
                         [](const auto& info) {
                             return std::string(info.param.name == std::string("16x9") ? "Wide" : "Square");
                         });

} // namespace
} // namespace Pellam::test
