#include "boot/MainCanvas.h"

#include "boot/BootLayouts.h"
#include "boot/RouteController.h"
#include "boot/UILanguage.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "race/screen/IngameLayout.h"
#include "race/screen/UIIngame.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/adverts/AdvertLayouts.h"
#include "screens/garage/GarageLayouts.h"
#include "screens/garage/UIClaimCar.h"
#include "screens/gates/GateLayouts.h"
#include "screens/gates/UIRate.h"
#include "screens/gates/UISelectAge.h"
#include "screens/menu/MenuLayouts.h"
#include "screens/result/ResultLayouts.h"
#include "screens/rewards/RewardLayouts.h"
#include "screens/rewards/UIGacha.h"
#include "screens/widgets/ParticleLockAt.h"
#include "screens/widgets/SafeAreaFit.h"
#include "screens/widgets/WidgetLayouts.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui_kit/CanvasScale.h"
#include "ui_kit/HideUI.h"
#include "ui_kit/UIManager.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

void BuildCanvas(tf::SceneObject& root, MainCanvas& made, const AutopilotSeat::DriverFactory& autopilot) {
    root.AddComponent<tf::Canvas>();
    auto& scaler = root.AddComponent<tf::CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 1;
    root.AddComponent<CanvasScale>();
    root.AddComponent<HideUI>();

    tf::SceneObject& managerObject = UiBuild::Stretch(root, "UIManager").gameObject();
    tf::SceneObject& popups = UiBuild::Stretch(managerObject, "Popups").gameObject();
    // Every screen keeps its controls off the notch and the bottom banner.
    popups.AddComponent<SafeAreaFit>().clearBottomBanner = true;
    made.popups = &popups;
    BuildGarage(popups);
    UIClaimCar& offer = BuildClaimCar(popups);
    made.ingame = &BuildIngame(popups);
    if (autopilot) made.ingame->SetAutopilot(autopilot);
    BuildPause(popups);
    BuildTimeUp(popups);
    BuildFail(popups);
    BuildComplete(popups);
    BuildLevel(popups);
    BuildSetting(popups);
    BuildDaily(popups);
    UIGacha& gacha = BuildGacha(popups);
    BuildLoadingAds(popups);
    BuildLuckyBox(popups);
    made.age = &BuildSelectAge(popups);
    made.age->initGame = [] {
        if (RouteController::Instance) RouteController::Instance->InitGame();
    };
    made.rate = &BuildRate(popups);
    BuildUpdate(popups);
    BuildLanguage(popups);
    made.loading = &BuildLoading(popups);
    made.notify = &BuildNotify(popups);
    made.toast = &BuildToast(popups);
    BuildDebugPanel(popups);
    offer.setLuckyWheelTarget = [&gacha](const CustomSpinTarget& target) { gacha.SetTarget(target); };
    // Added after its popups exist: the manager lists its container's popups when it wakes.
    made.manager = &managerObject.AddComponent<UIManager>();

    made.coins = &UiBuild::Stretch(root, "Coins").gameObject().AddComponent<ParticleLockAt>();
    // The native banner stays whatever popups come and go.
    tf::SceneObject& banners = UiBuild::Stretch(root, "Banners").gameObject();
    banners.AddComponent<SafeAreaFit>();
    made.nativeBanner = &BuildNativeBanner(banners);
}

} // namespace

MainCanvas BuildMainCanvas(tf::Engine& engine, AutopilotSeat::DriverFactory autopilot) {
    MainCanvas made;
    // Built as one template so every component wakes only once the whole canvas exists.
    const tf::Template layout{
        "Canvas", [&made, &autopilot](tf::SceneObject& root) { BuildCanvas(root, made, autopilot); }};
    // Built in English, so every text knows its English source, then shown in the player's language.
    tf::Localization::Get().BuildInEnglish([&] { made.canvas = &engine.Instantiate(layout); });
    made.canvas->SetName("Canvas");
    return made;
}

} // namespace Pellam
