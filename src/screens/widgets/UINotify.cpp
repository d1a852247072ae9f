/*
 * Wraps the base popup's enable and disable steps with the advert hooks.
 */
#include "screens/widgets/UINotify.h"

#include "data/DataManager.h"

namespace Pellam {

void UINotify::OnEnable() {
    PopupBase::OnEnable();
    if (showMrecDefault) showMrecDefault();
}

void UINotify::OnDisable() {
    PopupBase::OnDisable();
    if (hideMrec) hideMrec();
}

void UINotify::OnDone() {
    // Without a data manager the level reset is skipped, but the notice still closes.
    if (DataManager* data = DataManager::Instance) {
        data->_player.currentLevel = 1;
        data->Save();
    }
    Hide([this] {
        if (prepareGarage) prepareGarage();
    });
}

} // namespace Pellam
