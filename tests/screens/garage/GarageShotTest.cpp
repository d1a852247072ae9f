// The garage as the player sees it, drawn by the GL renderer (under a private Xvfb when DISPLAY is
// unset): the showroom with its bike behind the garage screen. The picture is written to
// garage-shot/ in the build folder for looking at; the checks find the screen's main parts in it.
#include "GlWindow.h"
#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "garage/GarageController.h"
#include "garage/GarageScene.h"
#include "input/Input.h"
#include "physics/PhysicsWorld.h"
#include "race/templates/RaceTemplates.h"
#include "render/GlBackend.h"
#include "render/ImageFile.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "screens/garage/UIGarage.h"
#include "screens/garage/UIGarageButton.h"
#include "screens/garage/UIGarageCustomize.h"
#include "boot/MainCanvas.h"
#include "ui_kit/UIManager.h"
#include "ui/UiSystem.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

glm::ivec4 Pixel(const tf::ImageData& image, float fx, float fy) {
    // fx, fy: fractions of the width and height from the top-left corner, as on screen (the
    // image's rows run bottom to top).
    const int x = static_cast<int>(fx * image.width);
    const int y = static_cast<int>((1 - fy) * image.height);
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

bool Orange(glm::ivec4 p) {
    return p.r > 200 && p.g > 90 && p.g < 220 && p.b < 90;
}

TEST(GarageShot, TheGarageScreenOverTheShowroom) {
    tf::Log::SetEcho(false);
    tf::Engine engine{{"", TRAILFLIP_SOURCE_DIR "/content", true}};
    tf::WindowConfig config = tf::test::HiddenWindow();
    config.vsync = false;
    tf::PhysicsWorld physics{engine};
    tf::Input input{engine.app()};
    tf::UiSystem ui{engine, input};
    engine.AddSystem(input);
    engine.AddSystem(ui); // before the renderer: the UI fills its draw list first
    {
        tf::test::GlWindow gl;
        ASSERT_NO_FATAL_FAILURE(tf::test::OpenGlWindow(engine, config, gl));
        tf::Renderer& renderer = *gl.renderer;
        renderer.SetOverlay(&ui.drawList());
        RegisterRaceTemplates(engine.resources());
        auto& data = engine.CreateObject("DataManager").AddComponent<DataManager>();
        data.SetSaveStore(std::make_unique<MemorySaveStore>());
        data.SetCatalogue(LoadCatalogue(engine.resources()));
        data.StartRoutine(data.DoLoadData());
        engine.Frame(1.0f / 60);
        data._player.name = "KT12345";
        data._player.currentGold = 12345;
        BuildMainCanvas(engine);
        BuildGarageScene(engine, engine.scenes().GetActiveScene());
        engine.Frame(1.0f / 60);
        UIManager::Instance->ShowPopup<UIGarage>();
        for (int i = 0; i < 150; ++i) // the entry, the gold count and a little of the orbit
            engine.Frame(1.0f / 60);

        const std::filesystem::path out = TRAILFLIP_GARAGE_SHOT_DIR;
        std::filesystem::create_directories(out);
        const std::string path = (out / "garage.png").string();
        renderer.RequestScreenshot(path);
        engine.Frame(1.0f / 60);
        const std::optional<tf::ImageData> image = tf::LoadImageFile(path);
        ASSERT_TRUE(image.has_value()) << "the screenshot was not written";
        ASSERT_EQ(image->width, 1280);
        ASSERT_EQ(image->height, 720);
        // 1920 x 1080 layout on 1280 x 720: the drive button (bottom right), free coins (top right),
        // beside their labels.
        for (const glm::vec2 at : {glm::vec2(0.70f, 0.92f), glm::vec2(0.82f, 0.24f)}) {
            const glm::ivec4 p = Pixel(*image, at.x, at.y);
            EXPECT_TRUE(Orange(p)) << "no button at " << at.x << ", " << at.y << ": " << p.r << " " << p.g
                                   << " " << p.b;
        }
        // The showroom draws its bike in the middle, between the arrows: not the floor beside it.
        const glm::ivec4 floor = Pixel(*image, 0.25f, 0.34f), bike = Pixel(*image, 0.5f, 0.34f);
        const glm::ivec4 d = glm::abs(floor - bike);
        EXPECT_GT(d.r + d.g + d.b, 60) << "an empty middle";

        // The helmet list, for looking at (the pictures of items at their scales).
        UIManager::Instance->GetUI<UIGarage>()
            ->gameObject()
            .GetComponentInChildren<UIGarageCustomize>()
            ->ChangeGarageState(CUSTOMIZE_SELECT::Helmet);
        for (int i = 0; i < 90; ++i)
            engine.Frame(1.0f / 60);
        renderer.RequestScreenshot((out / "helmets.png").string());
        engine.Frame(1.0f / 60);

        // The unlock offer over it, for a bike the player cannot pay.
        data._player.currentGold = 0;
        GarageController::Instance->ChangeState(CUSTOMIZE_SELECT::Car);
        GarageController::Instance->LoadCar(*data.GetCar(2, 0));
        UIManager::Instance->GetUI<UIGarage>()
            ->gameObject()
            .GetComponentInChildren<UIGarageButton>()
            ->OnBuyGold();
        for (int i = 0; i < 40; ++i)
            engine.Frame(1.0f / 60);
        const std::string offerPath = (out / "offer.png").string();
        renderer.RequestScreenshot(offerPath);
        engine.Frame(1.0f / 60);
        const std::optional<tf::ImageData> offer = tf::LoadImageFile(offerPath);
        ASSERT_TRUE(offer.has_value());
        // The screen behind is dimmed: the drive button's orange is gone.
        EXPECT_FALSE(Orange(Pixel(*offer, 0.70f, 0.92f)));
        engine.scenes().UnloadAll();
        gl.Close();
    }
    engine.RemoveSystem(ui);
    engine.RemoveSystem(input);
    tf::Log::SetEcho(true);
}

} // namespace
} // namespace Pellam::test
