#include "boot/UILoading.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "analytics/FirebaseLogger.h"
#include "boot/BootStandIns.h"
#include "boot/RouteController.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include <algorithm>

namespace Pellam {

UILoading::UILoading() {
    Answers<UILoading>();
}

float UILoading::TimeLoadOpenAds() const {
    return DataManager::Instance ? DataManager::Instance->player().remoteConfig.TimeLoadOpenAds : 4.0f;
}

void UILoading::Start() {
    if (engine().app().internetReachability == tf::NetworkReachability::NotReachable) targetLoad = 1;
    if (BootStandIns::NoAdvertsToWaitFor()) targetLoad = 1;
}

void UILoading::OnEnable() {
    PopupBase::OnEnable();
    if (imgFill) imgFill->fillAmount = 0;
}

void UILoading::Update() {
    const float delta = time().deltaTime;
    if (timerLoad) UpdateBootBar();
    if (currentTimeLoad < maxTimeLoad) currentTimeLoad += delta * (targetLoad >= 1 ? speedLoad : 1.0f);
    currentTime += delta;
    if (currentTime >= timeChangeText) NextTip();
}

void UILoading::UpdateBootBar() {
    if (!imgFill) return;
    if (imgFill->fillAmount != 1.0f) {
        imgFill->fillAmount = std::clamp(currentTimeLoad / maxTimeLoad, 0.0f, 1.0f);
        return;
    }
    if (!RouteController::Instance || !RouteController::Instance->InitDone()) return;
    timerLoad = false;
    if (tf::Transform* bar = imgFill->transform().parent()) bar->gameObject().SetActive(false);
    FirebaseLogger::RegularEvent("Finish_loading", 0);
    BootStandIns::SkipAdvert("ShowInterSplash");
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
    currentTip = (currentTip + 1) % static_cast<int>(lstTip.size());
    tf::Log::Info("currentTip " + std::to_string(currentTip));
    currentTime = 0;
    if (txtTip) txtTip->text = lstTip[static_cast<std::size_t>(currentTip)];
}

} // namespace Pellam
