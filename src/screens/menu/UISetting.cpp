/*
 * Enables the privacy button according to the consent status, read anew whenever the popup is
 * enabled, and reports a form that fails to open with a toast.
 */
#include "screens/menu/UISetting.h"
#include "ads/UMP.h"
#include "l10n/Localization.h"
#include "screens/widgets/UIToast.h"
#include "ui/Button.h"

namespace Pellam {

UISetting::UISetting() {
    Answers<UISetting>();
}

// The default medium rectangle shows while the settings are up once the advert controller exists.

void UISetting::OnEnable() {
    PopupBase::OnEnable();
    // Without a UMP instance, or with a status other than Required, the button stays visible but
    // cannot be pressed.
    if (btnPrivacy)
        btnPrivacy->interactable = UMP::Instance && UMP::Instance->PrivacyOptionsRequirement() ==
                                                        tf::PrivacyOptionsRequirementStatus::Required;
}

void UISetting::OnClose() {
    Hide();
}

void UISetting::OnPrivacyOptions() {
    if (!UMP::Instance) return;
    UMP::Instance->ShowPrivacyOptionsForm(btnPrivacy, [](std::optional<std::string> error) {
        if (error && UIToast::Instance)
            UIToast::Instance->Toast(tf::Tr("Privacy options cannot open right now"), 3);
    });
}

} // namespace Pellam
