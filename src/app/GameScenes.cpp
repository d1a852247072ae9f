/*
 * Connects the platform's services and the run's options to the scene builders and registers each
 * builder under its scene's name. Registering builds nothing: a builder runs when its scene is
 * loaded, and StartBoot begins with the splash. The main and race builders share one art loader,
 * so whichever runs first pays for the load.
 */
#include "GameScenes.h"

#include "Platform.h"
#include "boot/BootLayouts.h"
#include "boot/MainScene.h"
#include "engine/Engine.h"
#include "garage/GarageScene.h"
#include "race/RaceScene.h"
#include "race/templates/RaceTemplates.h"

namespace app {
void RegisterGameScenes(tf::Engine& engine, Platform& platform, GameSceneOptions options) {
    tf::SceneManager& scenes = engine.scenes();
    // Loaded once, by whichever scene needs it first (the main scene, behind the splash).
    auto art = [&engine, loaded = std::make_shared<std::shared_ptr<const Pellam::ArtLibrary>>()] {
        // Both builders hold a copy of this lambda, but the copies share the slot behind the outer
        // pointer, so a load made through one is seen by the other.
        if (!*loaded) *loaded = Pellam::RegisterRaceTemplates(engine.resources());
        return *loaded;
    };
    scenes.Register(Pellam::kSplashSceneName, Pellam::BuildSplashScene);
    Pellam::MainSceneSetup main;
    main.firebase = platform.services().firebase();
    main.social = &platform.services().social();
    main.ads = &platform.services().ads();
    main.attribution = &platform.services().attribution();
    // The stage does not exist yet at registration, so the main scene gets a callback through
    // which it can hand its stage to the service later.
    main.houseAdverts = [&ads = platform.services().ads()](tf::IHouseAdPresenter* stage) {
        ads.SetPresenter(stage);
    };
    main.houseViews = [&ads = platform.services().ads()](tf::IHouseAdViews* stage) { ads.SetViews(stage); };
    main.consent = &platform.services().consent();
    main.consentForm = [&consent = platform.services().consent()](tf::IConsentFormPresenter* stage) {
        consent.SetPresenter(stage);
    };
    main.review = &platform.services().review();
    main.reviewCard = [&review = platform.services().review()](tf::IReviewPresenter* card) {
        review.SetPresenter(card);
    };
    main.autopilot = std::move(options.autopilot);
    main.autoplay = std::move(options.autoplay);
    main.walk = std::move(options.walk);
    scenes.Register(Pellam::kMainSceneName, [main, art](tf::Engine& e, tf::Scene&) {
        // Called only for its effect: the templates are registered before the main scene is built.
        art();
        Pellam::BuildMainScene(e, main);
    });
    scenes.Register(std::string(Pellam::kGarageSceneName), Pellam::BuildGarageScene);
    scenes.Register(std::string(Pellam::kRaceSceneName),
                    [art](tf::Engine& e, tf::Scene& scene) { Pellam::BuildRaceScene(e, scene, art()); });
}

void StartBoot(tf::Engine& engine) {
    engine.scenes().LoadScene(Pellam::kSplashSceneName);
}

} // namespace app
