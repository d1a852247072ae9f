#pragma once
/// UISetting: the settings popup opened from the garage; it carries the GameSetting panel and the
/// privacy options, which open the consent platform's form where the player's region has one (the
/// button is disabled elsewhere).

#include "ui_kit/PopupBase.h"

namespace tf {
class Button;
}

namespace Pellam {

class UISetting : public PopupBase {
public:
    tf::Button* btnPrivacy = nullptr;

    UISetting();

    /// Hides the popup.
    void OnClose();
    /// Opens the privacy options form; a toast says so when it cannot be shown.
    void OnPrivacyOptions();

protected:
    void OnEnable() override;
};

} // namespace Pellam
