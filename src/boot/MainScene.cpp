/*
 * Assembles the main scene in code and wires its long-lived objects together from a
 * MainSceneSetup. Data, analytics, adverts, consent and audio are created first, then the canvas,
 * whose returned pointers the later objects hook into. The router receives the native banner, and
 * the popup manager receives the router as its navigator, so screens can ask for scene switches
 * without knowing the router. Optional stages and the built-in player get an object when their
 * setup field is set.
 */
#include "boot/MainScene.h"

#include "ads/AdsController.h"
#include "ads/HouseAdStage.h"
#include "ads/HouseBannerStage.h"
#include "ads/LoadingInter.h"
#include "ads/UMP.h"
#include "analytics/FirebaseLogger.h"
#include "analytics/FirebaseManager.h"
#include "boot/MainCanvas.h"
#include "boot/RouteController.h"
#include "boot/SceneHelper.h"
#include "boot/UIInit.h"
#include "data/DataManager.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "input/Input.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/adverts/AdvertLayouts.h"
#include "screens/adverts/UILoadingAds.h"
#include "screens/gates/ConsentFormStage.h"
#include "screens/gates/ReviewCardStage.h"
#include "screens/gates/UIRate.h"
#include "ui_kit/UIManager.h"
#include "ui_kit/audio/AudioService.h"

namespace Pellam {

void BuildMainScene(tf::Engine& engine, const MainSceneSetup& setup) {
    auto& data = engine.CreateObject("DataManager").AddComponent<DataManager>();
    data.SetCatalogue(LoadCatalogue(engine.resources()));
    // The store must be in place before the router's boot routine calls DoLoadData. With no
    // factory set, the data manager keeps its own choice of store.
    if (setup.saveStore) data.SetSaveStore(setup.saveStore());
    // The flag, not the sign of the amount, decides which event is logged.
    data.wallet().OnGold.Add([](std::int64_t amount, bool earned) {
        if (earned)
            FirebaseLogger::EarnVirtualCurrency(amount, "gold");
        else
            FirebaseLogger::SpendVirtualCurrency(amount, "gold");
    });
    engine.CreateObject("FirebaseManager").AddComponent<FirebaseManager>().SetServices(setup.firebase);
    auto& ads = engine.CreateObject("AdsController").AddComponent<AdsController>();
    ads.SetServices(setup.ads, setup.attribution);
    engine.CreateObject("UMP").AddComponent<UMP>().SetService(setup.consent);
    BuildAudioService(engine);
    MainCanvas canvas = BuildMainCanvas(engine, setup.autopilot);
    canvas.rate->review = setup.review;
    // Builds the panel on demand, under the canvas root. It captures the root pointer by value
    // because `canvas` is a local that is gone by the time the lambda runs.
    ads.NativeInter = [root = canvas.canvas]() -> AdNativeViews* {
        AdNativePanel& panel = BuildNativeInter(*root);
        panel.Show();
        return &panel;
    };
    auto& loader = engine.CreateObject("LoadingInter").AddComponent<LoadingInter>();
    loader.showCountdown = [] {
        if (UIManager::Instance) UIManager::Instance->ShowPopup<UILoadingAds>(false);
    };
    // Components of a scene being built wake when the whole scene exists.
    engine.CreateObject("SceneHelper").AddComponent<SceneHelper>();
    auto& router = engine.CreateObject("RouteController").AddComponent<RouteController>();
    router.SetSocial(setup.social);
    router.bannerAd = canvas.nativeBanner;
    canvas.manager->navigator = &router;
    engine.CreateObject("UIInit").AddComponent<UIInit>();
    if (setup.houseViews)
        engine.CreateObject("HouseBanners").AddComponent<HouseBannerStage>().SetAttach(setup.houseViews);
    if (setup.houseAdverts)
        engine.CreateObject("HouseAdverts").AddComponent<HouseAdStage>().SetAttach(setup.houseAdverts);
    if (setup.consentForm)
        engine.CreateObject("ConsentForm").AddComponent<ConsentFormStage>().SetAttach(setup.consentForm);
    if (setup.reviewCard)
        engine.CreateObject("ReviewCard").AddComponent<ReviewCardStage>().SetAttach(setup.reviewCard);
    // With both options set, the walker wins and autoplay is ignored. Without an input system the
    // scene still runs, with an error in the log and no built-in player.
    if (setup.autoplay || setup.walk) {
        tf::Input* input = engine.FindSystem<tf::Input>();
        if (!input)
            tf::Log::Error("[App] the built-in player needs the input system: nobody taps the screens");
        else if (setup.walk)
            engine.CreateObject("Walk").AddComponent<ButtonWalker>(*input, *setup.walk);
        else
            engine.CreateObject("Autoplay").AddComponent<AutoplayPlayer>(*input, *setup.autoplay);
    }
}

} // namespace Pellam
