/*
 * Hooks the popup's show event to prepare the draw and, after a pause, start it. Unless the draw
 * builds at start, InitGacha runs before ShowCard raises `gachaCount`, so it reads the count
 * without this box.
 */
#include "screens/rewards/UILuckyBox.h"

#include "data/DataManager.h"
#include "data/records/Saturating.h"
#include "engine/Routine.h"
#include "screens/rewards/IGacha.h"

namespace Pellam {

UILuckyBox::UILuckyBox() {
    Answers<UILuckyBox>();
    onShowStart.Add([this] { OnShowStart(); });
}

void UILuckyBox::OnShowStart() {
    if (luckyGacha && !luckyGacha->InitAtStart) luckyGacha->InitGacha();
    StartRoutine(ShowCardAfter(kDealAfter));
}

tf::Routine UILuckyBox::ShowCardAfter(float seconds) {
    co_await tf::WaitSeconds{seconds};
    ShowCard();
}

void UILuckyBox::ShowCard() {
    if (_player) _player->gachaCount = SaturatingAdd(_player->gachaCount, 1);
    if (luckyGacha) luckyGacha->StartSpin();
}

} // namespace Pellam
