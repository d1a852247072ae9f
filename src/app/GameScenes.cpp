#include "GameScenes.h"

#include "Platform.h"
#include "engine/Engine.h"
#include "race/RaceScene.h"
#include "render/Camera.h"
#include "shell/boot/BootLayouts.h"
#include "shell/boot/MainScene.h"

namespace app {
namespace {

void BuildGarageScene(tf::Engine& engine) {
    tf::SceneObject& camera = engine.CreateObject("Garage Camera");
    camera.AddComponent<tf::Camera>();
    camera.transform().localPosition = {0.0f, 1.2f, -6.0f};
}

} // namespace

void RegisterGameScenes(tf::Engine& engine, Platform& platform, std::shared_ptr<const Pellam::ArtLibrary> art,
                        GameSceneOptions options) {
    tf::SceneManager& scenes = engine.scenes();
    scenes.Register(Pellam::kSplashSceneName, Pellam::BuildSplashScene);
    Pellam::MainSceneSetup main;
    main.firebase = platform.services().firebase();
    main.social = &platform.services().social();
    main.autopilot = std::move(options.autopilot);
    main.autoplay = std::move(options.autoplay);
    scenes.Register(Pellam::kMainSceneName,
                    [main](tf::Engine& e, tf::Scene&) { Pellam::BuildMainScene(e, main); });
    scenes.Register("1_GarageScene", [](tf::Engine& e, tf::Scene&) { BuildGarageScene(e); });
    scenes.Register(std::string(Pellam::kRaceSceneName),
                    [art](tf::Engine& e, tf::Scene& scene) { Pellam::BuildRaceScene(e, scene, art); });
}

void StartBoot(tf::Engine& engine) {
    engine.scenes().LoadScene(Pellam::kSplashSceneName);
}

} // namespace app
