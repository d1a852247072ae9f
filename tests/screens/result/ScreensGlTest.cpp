// Every end-of-race and menu screen drawn by the real GL renderer (under a private Xvfb when
// DISPLAY is unset) at a phone's 16:9 landscape size. The pictures go to screens-preview/ in the
// build folder for looking at; the checks catch a screen that draws nothing or only its backdrop.
#include "ScreenPictures.h"
#include "data/catalogue/LevelModel.h"
#include "race/LevelController.h"
#include "render/Camera.h"
#include "render/GlBackend.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "screens/menu/UILevel.h"
#include "screens/menu/UISetting.h"
#include "screens/result/UIComplete.h"
#include "screens/result/UIFail.h"
#include "screens/result/UIPause.h"
#include "screens/result/UITimeUp.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace Pellam::test {
namespace {

// Draws the screens through the GL renderer and judges the pictures by the share of an expected
// colour or by single pixels. One test opens the screens in turn, lets each settle and measures
// panel, white and gold; the other puts a green backdrop and a box behind the pause screen and
// compares pixels at four quality levels. Time has to be stepped before a picture is taken, since
// it shows just the next frame.
class ScreensGl : public ScreenPictures {
protected:
    // When the window does not open, the fatal failure makes GoogleTest skip the test body, while
    // TearDown still runs.
    void SetUp() override { OpenWindow(1280, 720); }

    /// The next frame as shown, also written to screens-preview/<name>.png.
    tf::ImageData Picture(const std::string& name) {
        // The qualification is needed: this one-argument Picture hides the inherited one with two.
        return ScreenPictures::Picture(TRAILFLIP_SCREENS_PREVIEW_DIR, name);
    }
};

TEST_F(ScreensGl, EveryScreenDrawsItsPanelTextsAndButtons) {
    auto& race = engine.CreateObject("Race").AddComponent<LevelController>();
    race._player = &player();
    for (int id = 1; id <= 9; ++id)
        data->GetLevel(id)->Unlock = true;
    data->GetLevel(2)->Star = 3;
    data->GetLevel(5)->Star = 1;
    data->GetLevel(8)->Star = 2;
    player().currentLevel = 8;
    player().CoinFlip = 150;
    player().completeCount = 4;

    const struct {
        const char* name;
        std::function<void()> show;
        // Seconds to wait before the picture. The 7 s of the complete screen include 3.2 s of gold
        // counts, and the 4 s after a crash pass the replay button's 3.5 s.
        float settle;
    } screens[] = {
        {"complete", [] { UIManager::Instance->ShowPopup<UIComplete>(); }, 7},
        {"fail-crash", [] { UIManager::Instance->ShowPopup<UIFail>(); }, 4},
        {"fail-timeup",
         [&race] {
             // The reason stays set on the shared race. The crash entry sets none of its own, so
             // it has to come before this one.
             race.failType = FAIL_TYPE::TIME_UP;
             UIManager::Instance->ShowPopup<UIFail>();
         },
         1},
        {"timeup", [] { UIManager::Instance->ShowPopup<UITimeUp>(); }, 4},
        {"pause", [] { UIManager::Instance->ShowPopup<UIPause>(); }, 1},
        {"settings", [] { UIManager::Instance->ShowPopup<UISetting>(); }, 1},
        {"level-select", [] { UIManager::Instance->ShowPopup<UILevel>(); }, 1},
    };
    // Scaled to the 0 to 255 range of the picture's bytes, about 41, 48 and 69.
    const glm::vec3 panel = glm::vec3(0.16f, 0.19f, 0.27f) * 255.0f;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.show();
        Seconds(screen.settle);
        const tf::ImageData image = Picture(screen.name);
        // 0.15 of 1280 x 720 is about 138,000 pixels, while the white texts below need only about
        // 920.
        EXPECT_GT(Share(image, panel, 40), 0.15f) << "the window's panel";
        EXPECT_GT(Share(image, glm::vec3(255), 30), 0.001f) << "white texts";
        EXPECT_GT(Share(image, glm::vec3(255, 214, 64), 90), 0.002f) << "gold titles";
    }
}

TEST_F(ScreensGl, EveryQualityFillsTheWindowWithTheRaceViewUnderTheScreens) {
    tf::SceneObject& eye = engine.CreateObject("Camera");
    auto& camera = eye.AddComponent<tf::Camera>();
    camera.backgroundColor = {0.2f, 0.6f, 0.3f, 1};
    eye.transform().localPosition = {0, 0, -4};
    tf::SceneObject& box = engine.CreateObject("Box");
    box.AddComponent<tf::MeshRenderer>(std::make_shared<tf::Mesh>(tf::Mesh::Cube()), tf::Material{});
    box.transform().localPosition = {-3.2f, 0, 0}; // left of the pause panel
    UIManager::Instance->ShowPopup<UIPause>();
    Seconds(0.5f);
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        engine.app().qualityLevel = level;
        const tf::ImageData image = Picture("quality-" + std::to_string(level));
        ASSERT_EQ(image.width, 1280);
        auto pixel = [&image](int x, int y) {
            // Four bytes a pixel, row after row from the bottom: (4, 4) starts at (4 * 1280 + 4) *
            // 4 = 20496.
            const std::size_t at = static_cast<std::size_t>((y * image.width + x) * 4);
            return glm::vec3(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]);
        };
        const glm::vec3 dimmedGreen = pixel(4, 4);
        EXPECT_GT(dimmedGreen.g, dimmedGreen.r + 5) << "the race view shows at the bottom left";
        // Opposite corners must nearly match; a race view drawn into only part of the window would
        // leave them different.
        EXPECT_LT(glm::length(pixel(image.width - 5, image.height - 5) - dimmedGreen), 3.0f)
            << "and at the top right";
        EXPECT_GT(Share(image, glm::vec3(0.16f, 0.19f, 0.27f) * 255.0f, 40), 0.15f) << "the screen on top";
        // The camera's screen point serves directly as a pixel position, as both count from the
        // bottom left.
        const glm::ivec2 boxAt = glm::ivec2(camera.WorldToScreenPoint(box.transform().position()));
        EXPECT_GT(glm::length(pixel(boxAt.x, boxAt.y) - dimmedGreen), 20.0f) << "the box";
    }
}

} // namespace
} // namespace Pellam::test
