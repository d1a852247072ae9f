#include "screens/gates/UISelectAge.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "screens/gates/GateKit.h"
#include "screens/gates/KeyFocus.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <fmt/format.h>

namespace Pellam {

UISelectAge::UISelectAge() {
    Answers<UISelectAge>();
}

float UISelectAge::TimeAutoClose() const {
    return DataManager::Instance ? DataManager::Instance->player().remoteConfig.TimeAutoCloseAge : 15.0f;
}

float UISelectAge::TimeDelayDone() const {
    return DataManager::Instance ? DataManager::Instance->player().remoteConfig.TimeShowCloseAge : 5.0f;
}

void UISelectAge::Awake() {
    PopupBase::Awake();
    currentAge = defaultAge;
}

// The opening medium rectangle comes and goes with the screen (its MrecOnScreen, set by the layout).

void UISelectAge::OnEnable() {
    PopupBase::OnEnable();
    currentTime = 0;
    isSelected = false;
    gameOpened = false;
    if (btnDone) btnDone->SetActive(false);
    if (txtAutoClose && txtAutoClose->transform().parent())
        txtAutoClose->transform().parent()->gameObject().SetActive(true);
    Refresh();
}

void UISelectAge::OnDisable() {
    PopupBase::OnDisable();
    StopAllRoutines();
}

void UISelectAge::Update() {
    if (currentTime > TimeAutoClose()) {
        // Once: the game opens without an age, and the screen is offered again at a later start.
        if (!gameOpened) OpenGame();
        return;
    }
    if (txtAutoClose)
        GateKit::Countdown(*txtAutoClose, static_cast<int>(TimeAutoClose() - currentTime), countdownShown);
    // A form over the gate (the consent form) holds the countdown: the player cannot see it.
    const bool covered = keys && !keys->OnTop();
    if ((!isSelected || ForceAutoClose) && !covered) currentTime += time().deltaTime;
}

tf::Routine UISelectAge::ShowDoneLater() {
    co_await tf::WaitSeconds{TimeDelayDone()};
    if (btnDone) btnDone->SetActive(true);
    if (keys) keys->Reset(); // Return confirms from now on
}

void UISelectAge::SetAge(int offset) {
    if (!isSelected) StartRoutine(ShowDoneLater());
    isSelected = true;
    if (ForceAutoClose)
        currentTime = 0;
    else if (txtAutoClose && txtAutoClose->transform().parent())
        txtAutoClose->transform().parent()->gameObject().SetActive(false);
    currentAge += offset;
    Refresh();
}

void UISelectAge::Refresh() {
    if (btnPre) btnPre->interactable = currentAge >= minAge;
    if (btnNext) btnNext->interactable = currentAge <= maxAge;
    if (txtAge) txtAge->text = AgeText();
}

std::string UISelectAge::AgeText() const {
    if (currentAge < minAge) return fmt::format("<{}", minAge);
    if (currentAge > maxAge) return fmt::format(">{}", maxAge);
    return std::to_string(currentAge);
}

void UISelectAge::OnChooseAge() {
    if (gameOpened) return;
    if (DataManager* data = DataManager::Instance) {
        data->player().age = currentAge;
        data->player().chooseAge = true;
        data->Save();
    }
    OpenGame();
}

void UISelectAge::OpenGame() {
    gameOpened = true;
    if (initGame) initGame();
}

} // namespace Pellam
