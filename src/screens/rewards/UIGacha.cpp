/*
 * Runs the wheel popup from paying for a spin to showing its prize and refilling the wheel. OnSpin
 * or OnStartSpinAds starts the wheel, whose events come back to lock the buttons and launch
 * GiveAward. Gold gathers in totalGoldCollect until OnClose grants it, while blueprint cards are
 * granted before their display. The wheel's spinning() and runningAward together keep a new spin
 * from starting until both the turn and the display are over.
 */
#include "screens/rewards/UIGacha.h"

#include "data/DataManager.h"
#include "data/records/Saturating.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "garage/GarageController.h"
#include "l10n/Localization.h"
#include "screens/garage/UIClaimCar.h"
#include "screens/garage/UIGarage.h"
#include "screens/rewards/RewardArt.h"
#include "screens/rewards/UILuckyWheel.h"
#include "screens/widgets/ScoreText.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui_kit/UIManager.h"
#include "ui_kit/audio/AudioController.h"

#include <fmt/format.h>

namespace Pellam {

namespace {

constexpr float kCardIn = 0.8f;
constexpr float kCardTurnDelay = 0.25f;
constexpr float kCardTurn = 0.25f;
constexpr float kCardOut = 0.25f;

CustomModel* CustomTarget(const UILuckyWheel* wheel) {
    return wheel ? wheel->customModel : nullptr;
}

} // namespace

UIGacha::UIGacha() {
    Answers<UIGacha>();
    onShowStart.Add([this] {
        if (luckyGacha && !luckyGacha->InitAtStart) luckyGacha->InitGacha();
        SetAdsImage();
        const bool custom = _player && _player->isLuckySpinCustom;
        if (txtNote) txtNote->SetLocalized(custom ? kCustomNote : kDailyNote);
    });
}

void UIGacha::SetTarget(const CustomSpinTarget& target) {
    if (!_uiLuckyWheel) return;
    if (_player) {
        _player->isCarState = target.isCarState;
        _player->isCharState = target.isCharState;
        _player->isHelmetState = target.isHelmetState;
    } else if (DataManager::Instance) {
        // Without a player of its own yet, the popup writes the states to the shared player
        // record, so the choice is not lost.
        PlayerModel& player = DataManager::Instance->player();
        player.isCarState = target.isCarState;
        player.isCharState = target.isCharState;
        player.isHelmetState = target.isHelmetState;
    }
    _uiLuckyWheel->carModel = target.carModel;
    // At most one target is kept: a bike clears the custom item, so no leftover item from an
    // earlier call can be picked up later.
    _uiLuckyWheel->customModel = target.carModel ? nullptr : target.customModel;
}

void UIGacha::OnEnable() {
    PopupBase::OnEnable();
    if (RewardPanel) RewardPanel->SetActive(false);
    ResetRewardCard();
    SetAdsImage();
    // The default medium rectangle shows here once the advert controller exists.
    if (luckyGacha) {
        // Registered under this popup as key, which is what lets OnDisable remove them. Without
        // that pairing, each new showing would add another handler and one spin would be answered
        // several times.
        luckyGacha->OnSpinStart.Add([this] { OnSpinStart(); }, this);
        luckyGacha->OnSpinComplete.Add([this](const RewardModel& reward) { OnSpinComplete(reward); }, this);
    }
}

void UIGacha::OnDisable() {
    if (luckyGacha) {
        luckyGacha->OnSpinStart.RemoveAll(this);
        luckyGacha->OnSpinComplete.RemoveAll(this);
    }
    // A prize display cut short by hiding was granted at its start: only its mark is cleared.
    runningAward = false;
    // The display tweens are targeted at the card's transform, not at this popup, so that is the
    // target to kill.
    if (Reward) engine().tweens().KillTarget(Reward);
    // If the popup is hidden while the wheel still turns, the buttons stay locked.
    SetButtons(!(_uiLuckyWheel && _uiLuckyWheel->spinning()));
    PopupBase::OnDisable();
}

// The daily wheel is free while dailyGacha is above 0: starting from 2, two spins are free and the
// third needs an advert. A custom wheel goes by its target's own free flag, and one without a
// target costs nothing.
bool UIGacha::SpinCostsAdvert() const {
    if (!_player) return false;
    if (!_player->isLuckySpinCustom) return _player->dailyGacha <= 0;
    if (_player->isCarState == CUSTOMIZE_SELECT::Car && _uiLuckyWheel && _uiLuckyWheel->carModel)
        return !_uiLuckyWheel->carModel->IsFreeLuckySpinCustom;
    if (CustomModel* item = CustomTarget(_uiLuckyWheel)) return !item->IsFreeLuckySpinCustom;
    return false;
}

void UIGacha::SetAdsImage() {
    if (iconVideo) iconVideo->SetActive(SpinCostsAdvert());
}

void UIGacha::OnSpin() {
    if (!_player || !luckyGacha || runningAward || (_uiLuckyWheel && _uiLuckyWheel->spinning())) return;
    if (SpinCostsAdvert()) {
        // A spin that needs an advert ends here: nothing is counted, saved or spun by this call.
        if (spinReward) spinReward->ShowReward();
        return;
    }
    if (_player->isLuckySpinCustom) return OnSpinCustom();
    // Cannot go below 0, because SpinCostsAdvert has just answered false for the daily wheel. The
    // used spin is saved before the wheel starts, so leaving during the turn does not give it
    // back.
    --_player->dailyGacha;
    _player->spinCount = SaturatingAdd(_player->spinCount, 1);
    if (DataManager::Instance) DataManager::Instance->Save();
    luckyGacha->StartSpin();
}

// Leaves dailyGacha and spinCount alone, unlike a daily spin.
void UIGacha::OnSpinCustom() {
    if (!luckyGacha) return;
    luckyGacha->StartSpin();
    // The spin has cleared the target's free flag: that is what is saved.
    if (DataManager::Instance) DataManager::Instance->Save();
}

// Repeats the busy checks of OnSpin, since a spin or a prize display may be running by the time
// this is called. It counts the spin but takes nothing from dailyGacha. Saving follows StartSpin
// so that a custom target's cleared free flag is included.
void UIGacha::OnStartSpinAds() {
    if (!_player || !luckyGacha || runningAward || (_uiLuckyWheel && _uiLuckyWheel->spinning())) return;
    _player->spinCount = SaturatingAdd(_player->spinCount, 1);
    luckyGacha->StartSpin();
    if (DataManager::Instance) DataManager::Instance->Save();
}

void UIGacha::OnSpinStart() {
    SetButtons(false);
}

void UIGacha::OnSpinComplete(const RewardModel& reward) {
    // The buttons unlock before the prize is shown: runningAward still blocks another spin, but
    // closing is allowed.
    SetButtons(true);
    StartRoutine(GiveAward(reward));
}

void UIGacha::SetButtons(bool interactable) {
    if (TurnButton) TurnButton->interactable = interactable;
    if (CloseButton) CloseButton->interactable = interactable;
}

// The reward is taken by value because the routine uses it after its waits, when the event's
// argument may be gone.
tf::Routine UIGacha::GiveAward(RewardModel reward) {
    if (runningAward) co_return;
    runningAward = true;
    if (AudioController::Instance) {
        AudioController::Instance->StopSound();
        AudioController::Instance->ClaimReward();
    }
    SetAdsImage();
    // Done before the first wait, so hiding the popup during the display loses neither the card
    // nor the gold.
    if (reward.Type == REWARD_TYPE::CARD && DataManager::Instance)
        DataManager::Instance->wallet().Grant(reward);
    else if (reward.Type == REWARD_TYPE::GOLD)
        totalGoldCollect = SaturatingAdd(totalGoldCollect, reward.Value);
    co_await tf::WaitSeconds{kAwardDelay};

    // Without a card or panel only the display is skipped; the total and the wheel are still
    // brought up to date.
    if (Reward && RewardPanel) {
        if (imgThumb) {
            imgThumb->sprite = PictureOf(reward);
            const float scale = reward.Type == REWARD_TYPE::GOLD ? 2.0f : 1.0f;
            imgThumb->transform().localScale = glm::vec3(scale, scale, 1.0f);
        }
        if (imgIcon) imgIcon->gameObject().SetActive(reward.Type != REWARD_TYPE::CARD);
        if (txtValue)
            txtValue->text = reward.Type == REWARD_TYPE::CARD ? fmt::format("X{}", reward.Value)
                                                              : std::to_string(reward.Value);
        RewardPanel->SetActive(true);
        tf::Transform* card = Reward;
        tf::TweenManager& tweens = engine().tweens();
        // The card grows for 0.8 s while its turn runs from 0.25 s to 0.5 s, so it faces the
        // player before reaching full size.
        tweens
            .To<glm::vec3>([card] { return card->localScale; }, [card](glm::vec3 s) { card->localScale = s; },
                           glm::vec3(1.0f), kCardIn)
            .SetEase(tf::Ease::OutBack)
            .SetTarget(card);
        // From the reset's half turn: Euler angles read back from the rotation need not say 180.
        tweens
            .FromTo<float>(
                [card](float y) {
                    card->SetLocalEulerAngles({0, y, 0});
                },
                180.0f, 0.0f, kCardTurn)
            .SetDelay(kCardTurnDelay)
            .SetTarget(card);
        // kAwardShow must be no shorter than kCardIn, or the growing and shrinking tweens would
        // both drive the scale.
        co_await tf::WaitSeconds{kAwardShow};
        tweens
            .To<glm::vec3>([card] { return card->localScale; }, [card](glm::vec3 s) { card->localScale = s; },
                           glm::vec3(0.0f), kCardOut)
            .SetTarget(card);
        // Waits exactly as long as the shrinking, so the panel goes only once the card has reached
        // zero.
        co_await tf::WaitSeconds{kCardOut};
        RewardPanel->SetActive(false);
        ResetRewardCard();
    }
    // Shows the running total, not the last prize: 300 followed by 150 counts to 450.
    if (scoreText) StartRoutine(scoreText->StartAnim(totalGoldCollect, false));
    runningAward = false;
    if (luckyGacha) luckyGacha->InitGacha();
    SetAdsImage();
}

// The growing tween starts from whatever scale it finds, so each display relies on this return to
// zero.
void UIGacha::ResetRewardCard() {
    if (!Reward) return;
    Reward->localScale = glm::vec3(0.0f);
    Reward->SetLocalEulerAngles({0, 180, 0});
}

void UIGacha::OnClose() {
    // Only a turning wheel blocks closing; during the prize display the gold is already in the
    // total.
    if (_uiLuckyWheel && _uiLuckyWheel->spinning()) return;
    DataManager* data = DataManager::Instance;
    if (totalGoldCollect > 0 && data) data->wallet().GrantGold(totalGoldCollect, true);
    // Cleared once granted, so a second close cannot pay the same gold again.
    totalGoldCollect = 0;
    if (scoreText) scoreText->SetValue(0);
    if (data) data->Save();
    // After a custom spin the garage's listeners are told of the target again, once the grants are
    // saved. The garage's own currentState, not the player's, decides whether the bike event is
    // raised.
    if (_player && _player->isLuckySpinCustom && GarageController::Instance && _uiLuckyWheel) {
        GarageController& garage = *GarageController::Instance;
        if (garage.currentState == CUSTOMIZE_SELECT::Car && _uiLuckyWheel->carModel)
            garage.OnCarLoaded.Raise(_uiLuckyWheel->carModel->ID);
        else if (CustomModel* item = CustomTarget(_uiLuckyWheel))
            garage.OnCustomLoaded.Raise(*item);
    }
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIGarage>();
}

} // namespace Pellam
