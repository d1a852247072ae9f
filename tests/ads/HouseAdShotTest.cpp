// The house adverts as the player sees them, drawn by the GL renderer (under a private Xvfb when
// DISPLAY is unset) at 16:9 and 4:3: the interstitial with its countdown, then its close button, and
// the rewarded video's "Reward earned" moment. Pictures go to house-ads/ in the build folder.
#include "GlWindow.h"
#include "ads/HouseAdStage.h"
#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "input/Input.h"
#include "render/ImageFile.h"
#include "ui/UiSystem.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

glm::ivec4 Pixel(const tf::ImageData& image, float fx, float fy) {
    // Fractions of the width and height from the top-left corner (the rows run bottom to top).
    const int x = static_cast<int>(fx * (image.width - 1));
    const int y = static_cast<int>((1 - fy) * (image.height - 1));
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

struct Shot {
    const char* name;
    int width, height;
};

class HouseAdShot : public ::testing::TestWithParam<Shot> {};

TEST_P(HouseAdShot, CountdownCloseButtonAndReward) {
    const Shot shot = GetParam();
    tf::Log::SetEcho(false);
    tf::Engine engine{{"", TRAILFLIP_SOURCE_DIR "/content", true}};
    engine.app().screenWidth = shot.width;
    engine.app().screenHeight = shot.height;
    tf::Input input{engine.app()};
    tf::UiSystem ui{engine, input};
    engine.AddSystem(input);
    engine.AddSystem(ui);
    tf::WindowConfig config = tf::test::HiddenWindow(shot.width, shot.height);
    config.vsync = false;
    tf::test::GlWindow gl;
    ASSERT_NO_FATAL_FAILURE(tf::test::OpenGlWindow(engine, config, gl));
    gl.renderer->SetOverlay(&ui.drawList());
    auto& data = engine.CreateObject("DataManager").AddComponent<DataManager>();
    data.SetSaveStore(std::make_unique<MemorySaveStore>());
    data.SetCatalogue(LoadCatalogue(engine.resources()));
    data.StartRoutine(data.DoLoadData());
    auto& stage = engine.CreateObject("HouseAdverts").AddComponent<HouseAdStage>();
    engine.Frame(1.0f / 60);

    const std::filesystem::path out = TRAILFLIP_HOUSE_ADS_DIR;
    std::filesystem::create_directories(out);
    auto take = [&](const std::string& what) {
        const std::string path = (out / (what + "-" + shot.name + ".png")).string();
        gl.renderer->RequestScreenshot(path);
        engine.Frame(1.0f / 60);
        std::optional<tf::ImageData> image = tf::LoadImageFile(path);
        EXPECT_TRUE(image.has_value()) << path;
        return image.value_or(tf::ImageData{});
    };
    auto frames = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine.Frame(1.0f / 60);
    };

    std::optional<bool> rewarded;
    stage.Present({tf::AdFormat::Interstitial, "inter_default", 5}, [&](bool r) { rewarded = r; });
    frames(1.0f);
    const tf::ImageData counting = take("interstitial");
    ASSERT_GT(counting.width, 0);
    EXPECT_FALSE(stage.CloseVisible());
    const glm::ivec4 corner = Pixel(counting, 0.01f, 0.98f);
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
    const glm::ivec4 banner = Pixel(earned, 0.5f, 0.335f); // above its words
    EXPECT_GT(banner.r, 200) << "the orange reward banner";
    EXPECT_LT(banner.b, 120);
    stage.Close();
    EXPECT_EQ(rewarded, true);
    gl.Close();
    engine.scenes().UnloadAll();
    engine.RemoveSystem(ui);
    engine.RemoveSystem(input);
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseAdShot,
                         ::testing::Values(Shot{"16x9", 1280, 720}, Shot{"4x3", 960, 720}),
                         [](const auto& info) {
                             return std::string(info.param.name == std::string("16x9") ? "Wide" : "Square");
                         });

} // namespace
} // namespace Pellam::test
