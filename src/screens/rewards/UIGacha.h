#pragma once
/// UIGacha: the spin screen around the lucky wheel. Daily mode: one free spin a day (`dailyGacha`),
/// each further spin for a rewarded SPIN video. Custom mode (the unlock offer's lucky spin for one
/// bike, rider or helmet): the target's first spin is free and wins its card, later spins take a
/// video. Each win shows on the prize card for a few seconds: a card goes to its target at once,
/// gold is collected on the screen and paid out (counted up by the garage) on close, which opens
/// the garage. The spin and close buttons rest while the wheel turns. Without an advert service a
/// paid spin does nothing.

#include "ads/ButtonReward.h"
#include "data/catalogue/RewardModel.h"
#include "l10n/Localization.h"
#include "ui_kit/PopupBase.h"

#include <string_view>

namespace tf {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace tf

namespace Pellam {

class IGacha;
class ScoreText;
class UILuckyWheel;
struct CustomSpinTarget;

class UIGacha : public PopupBase {
public:
    static constexpr float kAwardDelay = 0.25f;
    static constexpr float kAwardShow = 2.5f;
    static constexpr std::string_view kDailyNote =
        tf::TrNoop("Spin for gold and blueprint cards.\nOne free spin every day!");
    static constexpr std::string_view kCustomNote = tf::TrNoop("Spin for its blueprint cards and gold.");

    tf::Button* TurnButton = nullptr;
    ButtonReward* spinReward = nullptr; ///< the SPIN video on the turn button, when a spin costs one
    tf::Button* CloseButton = nullptr; ///< may be empty
    tf::SceneObject* iconVideo = nullptr;
    ScoreText* scoreText = nullptr;
    tf::SceneObject* RewardPanel = nullptr;
    tf::Transform* Reward = nullptr;
    tf::Image* imgThumb = nullptr;
    tf::Image* imgIcon = nullptr;
    tf::Text* txtValue = nullptr;
    tf::Text* txtNote = nullptr; ///< what this wheel is for (the daily or the custom one)
    IGacha* luckyGacha = nullptr;
    UILuckyWheel* _uiLuckyWheel = nullptr;
    int totalGoldCollect = 0;
    bool runningAward = false;

    UIGacha();

    /// The unlock offer's target for the custom wheel.
    void SetTarget(const CustomSpinTarget& target);
    void OnSpin();
    void OnSpinCustom();
    void OnStartSpinAds();
    void OnClose();
    /// True when the next spin of the current mode takes an advert.
    bool SpinCostsAdvert() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAdsImage();
    void OnSpinStart();
    void OnSpinComplete(const RewardModel& reward);
    tf::Routine GiveAward(RewardModel reward);
    void ResetRewardCard();
    void SetButtons(bool interactable);
};

} // namespace Pellam
