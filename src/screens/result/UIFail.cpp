/*
 * Backs the screen after a failed run. SetLevelData reads the fail reason from the race, logs it,
 * picks the matching group of choices and fills the texts. The button handlers then log and hand
 * control on: to the race for a revive, to the navigator for a restart or the garage. Scene
 * references are tested for null before use, so a screen with some of them unset still works.
 */
#include "screens/result/UIFail.h"

#include "data/DataManager.h"
#include "engine/SceneObject.h"
#include "race/LevelController.h"
#include "render/PropertyAnimator.h"
#include "screens/result/ButtonReveal.h"
#include "screens/widgets/NumberFormat.h"
#include "analytics/FirebaseLogger.h"
#include "ui_kit/audio/SoundFx.h"
#include "ui_kit/UIManager.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <fmt/format.h>

namespace Pellam {

namespace {

// Null for an unset button. SetLevelData tests the result before disabling the pulse but passes it
// on to AnimButton as it is.
tf::PropertyAnimator* Pulse(tf::Button* button) {
    return button ? button->gameObject().GetComponent<tf::PropertyAnimator>() : nullptr;
}

} // namespace

UIFail::UIFail() {
    Answers<UIFail>();
}

void UIFail::OnEnable() {
    PopupBase::OnEnable();
}

void UIFail::OnDisable() {
    PopupBase::OnDisable();
    // CoinFlip lives in the player data, not in this screen, so without the reset its value would
    // outlast the popup.
    if (_player) _player->CoinFlip = 0;
}

void UIFail::SetLevelData() {
    if (!_player && DataManager::Instance) _player = &DataManager::Instance->_player;
    const LevelController* race = LevelController::Instance;
    // With no race at hand timeUp is false, so the fail is logged as "crash" and the crash group
    // shows.
    const bool timeUp = race && race->failType == FAIL_TYPE::TIME_UP;
    if (_player)
        FirebaseLogger::LevelFail(_player->currentMode, _player->currentLevel, _player->currentCar,
                                  timeUp ? "time_up" : "crash");
    if (TimeUpButton) TimeUpButton->SetActive(timeUp);
    if (CrashButton) CrashButton->SetActive(!timeUp);
    // The pulse is stopped before the reveal routine gets hold of it; after a time-up that routine
    // is not started at all.
    if (tf::PropertyAnimator* pulse = Pulse(btnContinue)) pulse->SetEnabled(false);
    if (!timeUp) StartRoutine(AnimButton(Pulse(btnContinue), btnReplay ? &btnReplay->gameObject() : nullptr));

    // Both parts are 0, so the total is 0 too, and {:g} prints each as "0" without decimals.
    totalReward = levelReward + timeReward;
    if (txtLevel) txtLevel->text = fmt::format("{:g}", levelReward);
    if (txtTime) txtTime->text = fmt::format("{:g}", timeReward);
    if (txtTotal) txtTotal->text = fmt::format("{:g}", totalReward);
    if (txtFlip) txtFlip->text = FormatN0(0);
}

void UIFail::FailSound() {
    if (failSound) failSound->PlaySound();
}

void UIFail::OnContinueAds() {
    if (continueReward) continueReward->ShowReward();
}

void UIFail::OnContinue() {
    if (_player)
        FirebaseLogger::LevelRevive(_player->currentMode, _player->currentLevel, _player->currentCar,
                                    "crash");
    if (LevelController::Instance) LevelController::Instance->ContinueGame();
}

void UIFail::OnRetry() {
    if (_player) {
        FirebaseLogger::ClickButton("Fail_Retry", _player->currentLevel);
        FirebaseLogger::LevelRestart(_player->currentMode, _player->currentLevel, _player->currentCar);
    }
    // The same race again, ghosts included.
    Navigator* navigator = UIManager::Navigation();
    if (navigator && LevelController::Instance) navigator->StartLevel(LevelController::Instance->request);
}

void UIFail::OnReplay() {
    if (_player) {
        FirebaseLogger::ClickButton("Fail_Replay", _player->currentLevel);
        FirebaseLogger::LevelRestart(_player->currentMode, _player->currentLevel, _player->currentCar);
    }
    if (Navigator* navigator = UIManager::Navigation()) navigator->PrepareGarage();
}

} // namespace Pellam
