#pragma once
/// UILuckyBox: the popup of the card draw, shown over the complete screen after a won level whose
/// next level is odd. As it shows it builds the draw (unless the draw builds at start) and half a
/// second later counts the box (`gachaCount`) and deals the cards.

#include "ui_kit/PopupBase.h"

namespace Pellam {

class IGacha;

class UILuckyBox : public PopupBase {
public:
    static constexpr float kDealAfter = 0.5f;

    IGacha* luckyGacha = nullptr;

    UILuckyBox();
    void OnShowStart();

private:
    tf::Routine ShowCardAfter(float seconds);
    void ShowCard();
};

} // namespace Pellam
