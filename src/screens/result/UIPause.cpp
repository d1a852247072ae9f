#include "screens/result/UIPause.h"

#include "data/records/PlayerModel.h"
#include "race/LevelController.h"
#include "race/screen/RacePopups.h"
#include "analytics/FirebaseLogger.h"
#include "ui_kit/UIManager.h"

namespace Pellam {

UIPause::UIPause() {
    Answers<UIPause>();
}

// The default medium rectangle shows while the pause is up once the advert controller exists.

void UIPause::OnContinue() {
    if (LevelController::Instance) LevelController::Instance->PauseGame(false);
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIIngame>();
}

void UIPause::OnRetry() {
    if (_player)
        FirebaseLogger::LevelRestart(_player->currentMode, _player->currentLevel, _player->currentCar);
    // The router swaps the race scene for a fresh one: the level starts over from its start line.
    // The same race again, ghosts included.
    Navigator* navigator = UIManager::Navigation();
    if (navigator && LevelController::Instance) navigator->StartLevel(LevelController::Instance->request);
}

void UIPause::OnHome() {
    if (Navigator* navigator = UIManager::Navigation()) navigator->PrepareGarage();
}

} // namespace Pellam
