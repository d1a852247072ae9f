// The garage as the player sees it, drawn by the GL renderer (under a private Xvfb when DISPLAY is
// unset): the showroom with its bike behind the garage screen. The picture is written to
// garage-shot/ in the build folder for looking at; the checks find the screen's main parts in it.
#include "boot/MainCanvas.h"
#include "engine/Log.h"
#include "garage/GarageController.h"
#include "garage/GarageScene.h"
#include "physics/PhysicsWorld.h"
#include "race/templates/RaceTemplates.h"
#include "screens/garage/UIGarage.h"
#include "screens/garage/UIGarageButton.h"
#include "screens/garage/UIGarageCustomize.h"
#include "support/GameData.h"
#include "support/ShotWorld.h"
#include "ui_kit/UIManager.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

bool Orange(glm::ivec4 p) {
    return p.r > 200 && p.g > 90 && p.g < 220 && p.b < 90;
}

TEST(GarageShot, TheGarageScreenOverTheShowroom) {
    tf::Log::SetEcho(false);
    {
        ShotWorld world(1280, 720);
        tf::Engine& engine = world.engine;
        tf::PhysicsWorld physics{engine};
        ASSERT_NO_FATAL_FAILURE(world.Open());
        RegisterRaceTemplates(engine.resources());
        DataManager& data = StartGameData(engine);
        engine.Frame(1.0f / 60);
        data._player.name = "KT12345";
        data._player.currentGold = 12345;
        BuildMainCanvas(engine);
        BuildGarageScene(engine, engine.scenes().GetActiveScene());
        engine.Frame(1.0f / 60);
        UIManager::Instance->ShowPopup<UIGarage>();
        world.Frame(150); // the entry, the gold count and a little of the orbit

        const std::filesystem::path out = TRAILFLIP_GARAGE_SHOT_DIR;
        const tf::ImageData image = world.Picture(out, "garage");
        ASSERT_EQ(image.width, 1280) << "the screenshot was not written";
        ASSERT_EQ(image.height, 720);
        // 1920 x 1080 layout on 1280 x 720: the drive button (bottom right), free coins (top right),
        // beside their labels.
        for (const glm::vec2 at : {glm::vec2(0.70f, 0.92f), glm::vec2(0.82f, 0.24f)}) {
            const glm::ivec4 p = ShotWindow::Pixel(image, at.x, at.y);
            EXPECT_TRUE(Orange(p)) << "no button at " << at.x << ", " << at.y << ": " << p.r << " " << p.g
                                   << " " << p.b;
        }
        // The showroom draws its bike in the middle, between the arrows: not the floor beside it.
        const glm::ivec4 floor = ShotWindow::Pixel(image, 0.25f, 0.34f),
                         bike = ShotWindow::Pixel(image, 0.5f, 0.34f);
        const glm::ivec4 d = glm::abs(floor - bike);
        EXPECT_GT(d.r + d.g + d.b, 60) << "an empty middle";

        // The helmet list, for looking at (the pictures of items at their scales).
        UIManager::Instance->GetUI<UIGarage>()
            ->gameObject()
            .GetComponentInChildren<UIGarageCustomize>()
            ->ChangeGarageState(CUSTOMIZE_SELECT::Helmet);
        world.Frame(90);
        world.Picture(out, "helmets");

        // The unlock offer over it, for a bike the player cannot pay.
        data._player.currentGold = 0;
        GarageController::Instance->ChangeState(CUSTOMIZE_SELECT::Car);
        GarageController::Instance->LoadCar(*data.GetCar(2, 0));
        UIManager::Instance->GetUI<UIGarage>()
            ->gameObject()
            .GetComponentInChildren<UIGarageButton>()
            ->OnBuyGold();
        world.Frame(40);
        const tf::ImageData offer = world.Picture(out, "offer");
        ASSERT_GT(offer.width, 0);
        // The screen behind is dimmed: the drive button's orange is gone.
        EXPECT_FALSE(Orange(ShotWindow::Pixel(offer, 0.70f, 0.92f)));
        engine.scenes().UnloadAll(); // while the physics world is still there
    }
    tf::Log::SetEcho(true);
}

} // namespace
} // namespace Pellam::test
