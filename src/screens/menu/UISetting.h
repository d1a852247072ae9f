#pragma once
/// UISetting: the settings popup opened from the garage; it carries the GameSetting panel.

#include "ui_kit/PopupBase.h"

namespace Pellam {

class UISetting : public PopupBase {
public:
    UISetting();

    /// Hides the popup.
    void OnClose();
};

} // namespace Pellam
