#include "screens/garage/UIGarage.h"

#include "analytics/FirebaseLogger.h"
#include "data/DataManager.h"
#include "data/DebugManager.h"
#include "engine/SceneObject.h"
#include "garage/GarageController.h"
#include "l10n/Localization.h"
#include "screens/garage/GarageRules.h"
#include "screens/widgets/ScoreText.h"
#include "screens/widgets/UIToast.h"
#include "ui/InputField.h"
#include "ui/Text.h"
#include "ui_kit/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace Pellam {

class UIDragGarage;
class UIGacha;
class UILevel;
class UISetting;

namespace {

// Until the spin screen is built, LUCKY SPIN says so instead of doing nothing.
constexpr const char* kSpinComingSoon = tf::TrNoop("The lucky spin opens soon");
constexpr float kSpinToastSeconds = 2.0f;

} // namespace

void UIGarage::OnEnable() {
    PopupBase::OnEnable();
    if (DataManager::Instance && DataManager::Instance->dataLoaded)
        currencyHandle = DebugManager::OnAddCurrency.Add([this] { UpdateCurrency(); });
    SetData();
}

void UIGarage::OnDisable() {
    if (currencyHandle) DebugManager::OnAddCurrency.Remove(currencyHandle);
    currencyHandle = 0;
    goldCount = 0; // the object's routines stop with it
    PopupBase::OnDisable();
}

void UIGarage::SetData() {
    if (!DataManager::Instance || !_player) return;
    if (inputField) inputField->SetText(_player->name);
    const float won = DataManager::Instance->wallet().goldWinLevel;
    if (won > 0 && playerGold) {
        const auto amount = static_cast<std::int32_t>(std::trunc(won));
        // The count then ends on the balance, whatever the counter showed before the race.
        playerGold->SetValue(SaturatingAdd(_player->currentGold, -static_cast<std::int64_t>(amount)));
        CountUp(amount);
    } else {
        UpdateCurrency();
    }
    SetFreeCoin();
}

void UIGarage::UpdateCurrency() {
    if (!playerGold || !_player) return;
    // The counts run on the screen: during its OnEnable the counter's object is not active yet.
    if (gameObject().activeInHierarchy())
        StartRoutine(playerGold->StartAnim(_player->currentGold, false));
    else
        playerGold->SetValue(_player->currentGold);
}

void UIGarage::CountUp(std::int32_t amount) {
    if (!playerGold || !gameObject().activeInHierarchy()) return;
    // The counter's add animation, but counting to the balance itself: a claim made while an
    // earlier one is still flying replaces it instead of both adding to a stale shown value.
    if (goldCount) StopRoutine(goldCount);
    goldCount = StartRoutine(AddCurrencyCoroutine(amount));
}

tf::Routine UIGarage::AddCurrencyCoroutine(std::int32_t amount) {
    co_await tf::WaitSeconds{0.2f};
    playerGold->Emit(nullptr, nullptr, true, static_cast<float>(amount));
    co_await tf::WaitSeconds{1.5f};
    co_await playerGold->StartAnim(_player->currentGold, true);
    goldCount = 0;
}

void UIGarage::SetFreeCoin() {
    if (!_player) return;
    freeCoin = GarageRules::FreeCoinAmount(_player->freeCoin);
    if (txtFree) txtFree->Localize([this] { return GarageRules::FreeCoinLabel(freeCoin); });
}

void UIGarage::OnFreeCoinButton() {
    if (freeCoinReward) freeCoinReward->ShowReward();
}

void UIGarage::OnFreeCoin() {
    if (!DataManager::Instance || !_player) return;
    Increment(_player->freeCoin); // saved with the coins
    DataManager::Instance->wallet().GrantGold(freeCoin);
    CountUp(freeCoin);
    SetFreeCoin();
}

void UIGarage::OnNextCar() {
    if (GarageController::Instance) GarageController::Instance->NextCar();
}

void UIGarage::OnPreCar() {
    if (GarageController::Instance) GarageController::Instance->PreCar();
}

void UIGarage::OnSetting() {
    // Over the garage, which is there again when the settings close.
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UISetting>(false);
}

void UIGarage::OnDrive() {
    FirebaseLogger::ClickButton("Garage_Drive", _player ? _player->currentLevel : 0);
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UILevel>();
}

void UIGarage::OnSpin() {
    FirebaseLogger::ClickButton("Garage_Spin", _player ? _player->currentLevel : 0);
    if (_player) _player->isLuckySpinCustom = false;
    if (!UIManager::Instance) return;
    if (UIManager::Instance->GetPopup<UIGacha>())
        UIManager::Instance->ShowPopup<UIGacha>();
    else if (UIToast::Instance)
        UIToast::Instance->Toast(tf::Localization::Get().Translate(kSpinComingSoon), kSpinToastSeconds);
}

void UIGarage::OnChangeName() {
    if (!inputField || !_player) return;
    if (!inputField->text().empty() && DataManager::Instance) {
        _player->name = inputField->text();
        DataManager::Instance->Save();
    }
    inputField->SetText(_player->name);
}

void UIGarage::ShowGarageDrag() {
    // Over the garage screen, not instead of it.
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIDragGarage>(false);
}

} // namespace Pellam
