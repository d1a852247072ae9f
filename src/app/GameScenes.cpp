#include "GameScenes.h"

#include "Platform.h"
#include "data/DataManager.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"
#include "race/RaceScene.h"
#include "render/Camera.h"
#include "services/FirebaseManager.h"
#include "shell/MainCanvas.h"
#include "shell/audio/AudioService.h"
#include "shell/boot/BootLayouts.h"
#include "shell/boot/RouteController.h"
#include "shell/boot/SceneHelper.h"
#include "shell/boot/UIInit.h"

namespace app {
namespace {

void BuildMainScene(tf::Engine& engine, Platform& platform, const GameSceneOptions& options) {
    auto& data = engine.CreateObject("DataManager").AddComponent<Pellam::DataManager>();
    data.SetCatalogue(Pellam::LoadCatalogue(engine.resources()));
    auto& firebase = engine.CreateObject("FirebaseManager").AddComponent<Pellam::FirebaseManager>();
    firebase.SetServices(platform.services().firebase());
    Pellam::BuildAudioService(engine);
    Pellam::BuildMainCanvas(engine, options.autopilot);
    engine.CreateObject("SceneHelper").AddComponent<Pellam::SceneHelper>();
    // Components of a scene being built wake when the whole scene exists.
    engine.CreateObject("RouteController")
        .AddComponent<Pellam::RouteController>()
        .SetSocial(&platform.services().social());
    engine.CreateObject("UIInit").AddComponent<Pellam::UIInit>();
}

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
    scenes.Register(Pellam::kMainSceneName, [&platform, options](tf::Engine& e, tf::Scene&) {
        BuildMainScene(e, platform, options);
    });
    scenes.Register("1_GarageScene", [](tf::Engine& e, tf::Scene&) { BuildGarageScene(e); });
    scenes.Register(std::string(Pellam::kRaceSceneName),
                    [art](tf::Engine& e, tf::Scene& scene) { Pellam::BuildRaceScene(e, scene, art); });
}

void StartBoot(tf::Engine& engine) {
    engine.scenes().LoadScene(Pellam::kSplashSceneName);
}

} // namespace app
