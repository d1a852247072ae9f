/*
 * Offers extra time for a rewarded advert. Showing the screen fills in the offer, starts the
 * button reveal and begins listening for rewards. OnContinue asks for the TIME_UP reward, and its
 * grant comes back through the callback in the header to OnRewardAds, which resumes the race.
 * Replay leaves for the garage instead.
 */
#include "screens/result/UITimeUp.h"

#include "ads/AdsController.h"
#include "data/DataManager.h"
#include "engine/SceneObject.h"
#include "race/LevelController.h"
#include "render/PropertyAnimator.h"
#include "screens/result/ButtonReveal.h"
#include "screens/result/CompleteReward.h"
#include "analytics/FirebaseLogger.h"
#include "ui_kit/UIManager.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <fmt/format.h>

namespace Pellam {

UITimeUp::UITimeUp() {
    Answers<UITimeUp>();
}

void UITimeUp::OnEnable() {
    PopupBase::OnEnable();
    if (DataManager::Instance && txtTime)
        txtTime->text =
            fmt::format("+{}", FormatGeneral(DataManager::Instance->_player.remoteConfig.TimeUpExtra));
    tf::PropertyAnimator* pulse =
        btnContinue ? btnContinue->gameObject().GetComponent<tf::PropertyAnimator>() : nullptr;
    // The reveal has to begin from a still button, so the pulse goes off before the routine
    // starts.
    if (pulse) pulse->SetEnabled(false);
    StartRoutine(AnimButton(pulse, btnReplay ? &btnReplay->gameObject() : nullptr));
    rewards.Listen();
}

void UITimeUp::OnDisable() {
    // Ends the listening that OnEnable began, before the base class handles the hiding.
    rewards.Stop();
    PopupBase::OnDisable();
}

void UITimeUp::OnContinue() {
    if (_player) FirebaseLogger::ClickButton("Timeup_Ads", _player->currentLevel);
    rewards.Ask(ADTYPE::TIME_UP, RewardOffer::WithoutAdverts::GrantAtOnce);
}

void UITimeUp::OnRewardAds(bool isDone, ADTYPE adType) {
    // The reward callback passes true each time, so isDone matters only to other callers.
    if (!isDone || adType != ADTYPE::TIME_UP) return;
    if (_player)
        FirebaseLogger::LevelRevive(_player->currentMode, _player->currentLevel, _player->currentCar,
                                    "time_up");
    if (LevelController::Instance) LevelController::Instance->ContinueGame();
}

void UITimeUp::OnReplay() {
    if (_player) {
        FirebaseLogger::ClickButton("Timeup_Replay", _player->currentLevel);
        FirebaseLogger::LevelRestart(_player->currentMode, _player->currentLevel, _player->currentCar);
    }
    // One exit for both routes: ShowInter gets it as its callback, and without an ads controller
    // it is called directly. It captures nothing, so it does not depend on this screen still
    // existing.
    auto toGarage = [] {
        if (Navigator* navigator = UIManager::Navigation()) navigator->PrepareGarage();
    };
    if (AdsController::Instance)
        AdsController::Instance->ShowInter("Timeup_Replay", toGarage);
    else
        toGarage();
}

} // namespace Pellam
