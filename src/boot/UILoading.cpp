/*
 * Serves two waits with one popup, told apart by timerLoad. While it is true, Update drives the
 * bar from accumulated time and UpdateBootBar hands over to the game; once it is false, Update
 * watches for a ready app-open advert instead. That second wait ends with the advert or with the
 * timeout routine, and both clear the controller's loadOpenAd. Tips rotate in either mode.
 */
#include "boot/UILoading.h"

#include "ads/AdsController.h"
#include "analytics/FirebaseLogger.h"
#include "boot/RouteController.h"
#include "boot/UIInit.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui_kit/UIManager.h"

#include <algorithm>

namespace Pellam {

UILoading::UILoading() {
    Answers<UILoading>();
}

float UILoading::TimeLoadOpenAds() const {
    return DataManager::Instance ? DataManager::Instance->player().remoteConfig.TimeLoadOpenAds : 4.0f;
}

UILoading::~UILoading() {
    if (adverts && adverts == AdsController::Instance) adverts->OnFirstAdsLoaded.RemoveAll(this);
}

void UILoading::Start() {
    // A targetLoad of 1 multiplies the fill rate by speedLoad: with the defaults, 30 / 50 gives a
    // full bar in 0.6 seconds instead of 30.
    if (engine().app().internetReachability == tf::NetworkReachability::NotReachable) targetLoad = 1;
    adverts = AdsController::Instance;
    if (!adverts) {
        targetLoad = 1; // no first adverts to wait for
        return;
    }
    adverts->OnFirstAdsLoaded.Add(
        [this] {
            targetLoad = 1;
            FirebaseLogger::RegularEvent("First_ads_ready", 0);
        },
        this);
}

void UILoading::OnEnable() {
    PopupBase::OnEnable();
    if (AdsController* ads = AdsController::Instance) {
        if (imgLoadingAds) imgLoadingAds->SetActive(ads->loadOpenAd);
        if (ads->loadOpenAd) {
            // Stopping the earlier timeout first leaves a single one running; an old one would cut
            // the new wait short.
            StopRoutine(cancelLoadAd);
            cancelLoadAd = StartRoutine(CancelLoadAdAfter(TimeLoadOpenAds()));
        }
        ads->HideMrecDefault();
    }
    if (imgFill) imgFill->fillAmount = 0;
}

tf::Routine UILoading::CancelLoadAdAfter(float seconds) {
    co_await tf::WaitSeconds{seconds};
    CancelLoadAd();
}

void UILoading::CancelLoadAd() {
    if (AdsController::Instance) AdsController::Instance->loadOpenAd = false;
    if (UIInit::Instance) UIInit::Instance->LoadingAds(false);
}

void UILoading::ShowOpenAdWhenReady() {
    AdsController* ads = AdsController::Instance;
    if (!ads || !ads->loadOpenAd || !ads->OpenAdsReady()) return;
    ads->loadOpenAd = false;
    // The advert came in time; a timeout left running could hide the loading screen during a later
    // use.
    StopRoutine(cancelLoadAd);
    ads->ShowAdmobOpenAds();
    if (UIManager::Instance) UIManager::Instance->HidePopup<UILoading>();
}

void UILoading::Update() {
    const float delta = time().deltaTime;
    if (timerLoad)
        UpdateBootBar();
    else
        ShowOpenAdWhenReady();
    if (currentTimeLoad < maxTimeLoad) currentTimeLoad += delta * (targetLoad >= 1 ? speedLoad : 1.0f);
    currentTime += delta;
    if (currentTime >= timeChangeText) NextTip();
}

void UILoading::UpdateBootBar() {
    if (!imgFill) return;
    // The exact comparison works because clamp returns exactly 1 at the top, even when
    // currentTimeLoad overshoots maxTimeLoad. If OnEnable empties the bar during boot, the next
    // frame refills it from the kept time.
    if (imgFill->fillAmount != 1.0f) {
        imgFill->fillAmount = std::clamp(currentTimeLoad / maxTimeLoad, 0.0f, 1.0f);
        return;
    }
    if (!RouteController::Instance || !RouteController::Instance->InitDone()) return;
    // Leaving boot mode here keeps the handover below from running again on the next frame.
    timerLoad = false;
    if (tf::Transform* bar = imgFill->transform().parent()) bar->gameObject().SetActive(false);
    FirebaseLogger::RegularEvent("Finish_loading", 0);
    if (AdsController::Instance)
        AdsController::Instance->ShowInterSplash(LoadGame);
    else
        LoadGame();
}

void UILoading::LoadGame() {
    if (RouteController::Instance) RouteController::Instance->GetUserInfo();
}

void UILoading::NextTip() {
    if (lstTip.empty()) {
        currentTime = 0;
        return;
    }
    // The index moves before it is used, so with three tips the first change shows index 1, then
    // 2, then 0.
    currentTip = (currentTip + 1) % static_cast<int>(lstTip.size());
    tf::Log::Info("currentTip " + std::to_string(currentTip));
    currentTime = 0;
    if (txtTip) txtTip->SetLocalized(lstTip[static_cast<std::size_t>(currentTip)]);
}

} // namespace Pellam
