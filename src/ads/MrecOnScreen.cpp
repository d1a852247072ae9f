#include "ads/MrecOnScreen.h"

#include "ads/AdsController.h"

namespace Pellam {

void MrecOnScreen::OnEnable() {
    AdsController* ads = AdsController::Instance;
    if (!ads) return;
    if (slot == Slot::Menu)
        ads->ShowMrecDefault(position);
    else
        ads->ShowMrecEndLevel(position);
}

void MrecOnScreen::OnDisable() {
    AdsController* ads = AdsController::Instance;
    if (!ads) return;
    if (slot == Slot::Menu)
        ads->HideMrecDefault();
    else
        ads->HideMrecEndLevel();
}

} // namespace Pellam
