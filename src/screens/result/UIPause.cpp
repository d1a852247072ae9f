#include "screens/result/UIPause.h"

#include "race/LevelController.h"
#include "race/screen/RacePopups.h"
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

void UIPause::OnHome() {
    if (Navigator* navigator = UIManager::Navigation()) navigator->PrepareGarage();
}

} // namespace Pellam
