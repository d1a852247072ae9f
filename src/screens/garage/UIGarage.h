#pragma once
/// UIGarage: the garage's main screen. It shows the player's gold (counting up the gold won in the
/// last race), the free-coin bonus (2,000, 3,000, 4,000, then 5,000 per claim, paid for by a
/// rewarded video once the advert service is there), the editable player name, and the controls
/// that step through the showroom, open level select, the spin screen and the settings (over the
/// garage). Until the spin screen exists, LUCKY SPIN shows a toast and the garage stays.

#include "ads/ButtonReward.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "ui_kit/PopupBase.h"

#include <cstdint>

namespace tf {
class InputField;
class Text;
} // namespace tf

namespace Pellam {

class ScoreText;

class UIGarage : public PopupBase {
public:
    /// Longest player name, in characters.
    static constexpr int kNameLimit = 12;

    tf::Text* txtFree = nullptr;
    ScoreText* playerGold = nullptr;
    tf::Text* txtName = nullptr; ///< not written by this screen
    tf::InputField* inputField = nullptr;
    std::int32_t freeCoin = 2000;
    ButtonReward* freeCoinReward = nullptr; ///< the FREE_COIN video behind the free-coins button

    UIGarage() { Answers<UIGarage>(); }

    /// Fills the screen from the player record; runs each time it is shown.
    void SetData();
    /// Counts the gold display to the balance, silently.
    void UpdateCurrency();
    /// The free-coin button: a rewarded video when the advert service is there, else the coins.
    void OnFreeCoinButton();
    /// Grants the current free-coin amount and moves to the next one.
    void OnFreeCoin();
    void OnNextCar();
    void OnPreCar();
    void OnSetting();
    void OnDrive();
    void OnSpin();
    /// Takes a non-empty name; the field always ends up showing the player's name.
    void OnChangeName();
    void ShowGarageDrag();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetFreeCoin();
    /// Coins fly to the counter, which then counts to the balance (`amount` was just added).
    void CountUp(std::int32_t amount);
    tf::Routine AddCurrencyCoroutine(std::int32_t amount);

    tf::EventHandle currencyHandle = 0;
    tf::RoutineId goldCount = 0;
};

} // namespace Pellam
