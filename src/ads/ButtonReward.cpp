/*
 * Runs a small wait around the advert service: ShowReward either plays a ready video or starts the
 * wait, and a load, a failure or the timeout in Update ends it. The flag rewardLoading is the
 * shared state that says a press is still owed an answer, and SetWaiting keeps it in step with the
 * two faces of the button. The reward itself arrives separately, through the service's completion
 * event.
 */
#include "ads/ButtonReward.h"

#include "analytics/FirebaseLogger.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/Button.h"

namespace Pellam {

void ButtonReward::Awake() {
    if (!_button) _button = gameObject().GetComponent<tf::Button>();
}

void ButtonReward::OnEnable() {
    SetWaiting(false);
    if (_button && bindClick) _button->onClick.Add([this] { ShowReward(); }, this);
    if ((adverts = RewardedAdverts::Instance)) {
        adverts->OnRewardComplete.Add(
            [this](bool isDone, ADTYPE type) {
                // The service's event carries an advert type, so a video watched for another
                // button's reason is filtered out here.
                if (isDone && type == adType) OnRewardSuccess.Raise();
            },
            this);
        adverts->OnRewardLoaded.Add([this] { OnRewardLoaded(); }, this);
        adverts->OnRewardFailed.Add([this] { GiveUp(); }, this);
    }
}

void ButtonReward::OnDisable() {
    if (_button) _button->onClick.RemoveAll(this);
    // A service that went away took its subscriptions with it.
    if (adverts && adverts == RewardedAdverts::Instance) {
        adverts->OnRewardComplete.RemoveAll(this);
        adverts->OnRewardLoaded.RemoveAll(this);
        adverts->OnRewardFailed.RemoveAll(this);
    }
    adverts = nullptr;
    rewardLoading = false; // leaving the screen drops a waiting press (the views may be going too)
}

ButtonReward& ButtonReward::AddTo(tf::SceneObject& button, ADTYPE type, std::function<void()> onReward,
                                  bool grantWithoutAdverts, bool bindClick) {
    auto& reward = button.AddComponent<ButtonReward>();
    reward.adType = type;
    reward.grantWithoutAdverts = grantWithoutAdverts;
    reward.bindClick = bindClick;
    reward.OnRewardSuccess.Add(std::move(onReward));
    return reward;
}

void ButtonReward::ShowReward() {
    FirebaseLogger::ClickButton(gameObject().name(), 0);
    RewardedAdverts* service = RewardedAdverts::Instance;
    if (!service) {
        if (grantWithoutAdverts) OnRewardSuccess.Raise();
        return;
    }
    if (service->IsRewardReady()) return service->ShowReward(adType);
    // The wait starts before the request, so an answer that comes during the call already finds
    // rewardLoading set.
    SetWaiting(true);
    service->LoadAdmobReward(true);
}

void ButtonReward::OnRewardLoaded() {
    if (_button) _button->interactable = true;
    // Without a pending press a loaded video only makes the button clickable.
    if (!rewardLoading) return;
    SetWaiting(false);
    if (RewardedAdverts* service = RewardedAdverts::Instance) service->ShowReward(adType);
}

void ButtonReward::GiveUp() {
    // Both a failure and the timeout lead here; whichever comes first clears the flag, and the
    // later one does nothing.
    if (!rewardLoading) return;
    SetWaiting(false);
    // Not ready: the service reports it and the player is told.
    if (RewardedAdverts* service = RewardedAdverts::Instance) service->ShowReward(adType);
}

void ButtonReward::Update() {
    // With waitSeconds at 6, a press at unscaled time 100 gives up in the first update at 106 or
    // later.
    if (rewardLoading && time().unscaledTime - waitingSince >= waitSeconds) GiveUp();
}

void ButtonReward::SetWaiting(bool waiting) {
    rewardLoading = waiting;
    waitingSince = time().unscaledTime;
    if (Loading) Loading->SetActive(waiting);
    if (Content) Content->SetActive(!waiting);
}

} // namespace Pellam
