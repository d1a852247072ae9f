#pragma once
/// UILoadingAds: the countdown popup over the wait for an interstitial: the whole seconds left and
/// a ring that empties over TimeLoadInter (game time). It stays until the next screen shown with
/// hiding takes it away.

#include "ui_kit/PopupBase.h"

namespace tf {
class Image;
class Text;
} // namespace tf

namespace Pellam {

class UILoadingAds : public PopupBase {
public:
    UILoadingAds() { Answers<UILoadingAds>(); }

    tf::Text* txtTime = nullptr;
    tf::Image* imgFill = nullptr;
    float currentTime = 0;
    float defaultTimeWait = 6;

    float TimeLoadInter() const;

protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace Pellam
