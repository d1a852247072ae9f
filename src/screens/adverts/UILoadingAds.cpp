/*
 * Counts the wait down on game time and draws both the label and the ring from currentTime, which
 * each enabling sets back to the configured wait.
 */
#include "screens/adverts/UILoadingAds.h"

#include "data/DataManager.h"
#include "engine/Time.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include <cmath>

namespace Pellam {

float UILoadingAds::TimeLoadInter() const {
    return DataManager::Instance ? DataManager::Instance->player().remoteConfig.TimeLoadInter
                                 : defaultTimeWait;
}

void UILoadingAds::OnEnable() {
    PopupBase::OnEnable();
    currentTime = TimeLoadInter();
    if (txtTime) txtTime->text = std::to_string(static_cast<int>(std::floor(std::max(0.0f, currentTime))));
    if (imgFill) imgFill->fillAmount = 1;
}

void UILoadingAds::Update() {
    currentTime -= time().deltaTime;
    if (currentTime < 0) {
        currentTime = 0;
        return;
    }
    // Rounded down, so 5.9 seconds left reads 5 and the last second reads 0.
    if (txtTime) txtTime->text = std::to_string(static_cast<int>(std::floor(currentTime)));
    // Read again each frame; the check below avoids dividing by a zero wait.
    const float total = TimeLoadInter();
    if (imgFill) imgFill->fillAmount = total > 0 ? currentTime / total : 0;
}

} // namespace Pellam
