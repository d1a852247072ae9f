/*
 * Funnels three events into one exit: the load, the failure and the timer all call ShowInterDelay,
 * and the first to arrive serves the request. ShowInter lowers `showInter` to open a request and
 * ShowInterDelay raises it, so later arrivals return at once. The follow-up is emptied out of its
 * field before it is run or handed on, which keeps a request made from inside it intact.
 */
#include "ads/LoadingInter.h"

#include "ads/AdsController.h"
#include "data/DataManager.h"

namespace Pellam {

void LoadingInter::Awake() {
    if (!Instance) Instance = this;
}

LoadingInter::~LoadingInter() {
    if (Instance == this) Instance = nullptr;
    // Compared by address only, so a controller that has been replaced or is gone is not touched.
    if (adverts && adverts == AdsController::Instance) {
        adverts->OnInterLoaded.RemoveAll(this);
        adverts->OnInterFailed.RemoveAll(this);
    }
}

void LoadingInter::Start() {
    if ((adverts = AdsController::Instance)) {
        adverts->OnInterLoaded.Add([this] { ShowInterDelay(); }, this);
        adverts->OnInterFailed.Add([this] { ShowInterDelay(); }, this);
    }
}

float LoadingInter::TimeLoadInter() const {
    return DataManager::Instance ? DataManager::Instance->player().remoteConfig.TimeLoadInter
                                 : defaultTimeWait;
}

bool LoadingInter::UseAdmobInter() const {
    return DataManager::Instance && DataManager::Instance->player().remoteConfig.UseAdmobInter;
}

void LoadingInter::ShowInter(const std::string& placement, std::function<void()> OnSuccess, bool startLevel) {
    showInter = false;
    CurrentPlacement = placement;
    const bool allowed = !startLevel || (DataManager::Instance && DataManager::Instance->IsInterStart());
    AdsController* ads = AdsController::Instance;
    if (!allowed || !ads) {
        showInter = true; // nothing pending: a later load is not this request's
        if (OnSuccess) OnSuccess();
        return;
    }
    OnInterSuccess = std::move(OnSuccess);
    if (ads->IsInterReady()) return ShowInterDelay();
    if (!UseAdmobInter()) {
        showInter = true;
        if (auto follow = std::exchange(OnInterSuccess, {})) follow();
        return;
    }
    if (showCountdown) showCountdown();
    ads->LoadAdmobInter(true);
    // The previous request's wait would otherwise end this one early.
    if (timer) StopRoutine(timer);
    timer = StartRoutine(ShowAfter(TimeLoadInter()));
}

tf::Routine LoadingInter::ShowAfter(float seconds) {
    co_await tf::WaitSeconds{seconds};
    // Cleared first, so ShowInterDelay does not stop the routine it is running in.
    timer = 0;
    ShowInterDelay();
}

void LoadingInter::ShowInterDelay() {
    if (showInter) return;
    showInter = true;
    if (timer) {
        StopRoutine(timer);
        timer = 0;
    }
    std::function<void()> follow = std::exchange(OnInterSuccess, {});
    if (AdsController* ads = AdsController::Instance)
        ads->ShowInter(CurrentPlacement, std::move(follow));
    else if (follow)
        follow();
}

} // namespace Pellam
