#pragma once
/// UITimeUp: the screen when the time limit runs out with a revive left. It offers "+" TimeUpExtra
/// seconds for a rewarded advert of type TIME_UP (continue pulses after 1.5 s, replay shows after
/// 3.5 s) or replay, back to the garage. Only a completed TIME_UP reward revives the race. Without
/// an advert service, continue counts as a completed TIME_UP reward at once.

#include "ads/RewardOffer.h"
#include "ui_kit/PopupBase.h"

namespace tf {
class Button;
class Text;
} // namespace tf

namespace Pellam {

class UITimeUp : public PopupBase {
public:
    tf::Button* btnContinue = nullptr; ///< pulses once revealed (an animator on its object)
    tf::Button* btnReplay = nullptr;
    tf::Text* txtTime = nullptr; ///< the extra time offered

    UITimeUp();

    void OnContinue();
    /// A rewarded advert completed: revives for TIME_UP only.
    void OnRewardAds(bool isDone, ADTYPE adType);
    void OnReplay();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RewardOffer rewards{{ADTYPE::TIME_UP}, [this](ADTYPE type) { OnRewardAds(true, type); }};
};

} // namespace Pellam
