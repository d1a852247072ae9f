#pragma once
/// UMP: the game's side of the advertising consent platform, on the main scene. It asks the platform
/// for the player's consent status, lets it show its consent form where the region requires one,
/// and runs the router's advert start once adverts may be requested; every step is logged ("UMP "
/// lines) and reported to analytics ("ump_..." events). The privacy options form is reached from the
/// settings screen. `Instance`: the one created last; it survives scene changes. Without a consent
/// platform (a build that has none) adverts may be requested at once. Main thread only.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "services/ConsentService.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tf {
class Button;
}

namespace Pellam {

class UMP : public tf::Component {
public:
    static inline UMP* Instance = nullptr;

    std::string logPrefix = "UMP ";
    bool HasUnknownError = false;
    tf::DebugGeography debugGeography = tf::DebugGeography::Disabled;
    std::vector<std::string> testDeviceIds;
    tf::Button* buttonReset = nullptr; ///< optional; set before the component wakes
    std::optional<tf::Routine> OnCanRequestAd;
    bool isChecking = false;

    /// The consent platform (not owned; null: none in this build). Set before the first gathering.
    void SetService(tf::IConsent* consentPlatform) { consent = consentPlatform; }

    /// Gathers consent, then runs `onCanRequestAd` once, if adverts may be requested. A gathering
    /// already in progress drops this one's follow-up.
    tf::Routine DOGatherConsent(tf::Routine onCanRequestAd);
    bool CanRequestAds() const;
    tf::ConsentStatus Status() const;
    tf::PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const;
    /// Shows the privacy options form; `privacyButton` (may be null) is left interactable exactly when
    /// the region requires privacy options; `onComplete` gets the error message or nothing.
    void ShowPrivacyOptionsForm(tf::Button* privacyButton,
                                std::function<void(std::optional<std::string>)> onComplete);
    void ResetConsentInformation();

    ~UMP() override;

protected:
    void Awake() override;

private:
    std::string StatusName() const;
    void OnUpdated(const std::optional<tf::ConsentError>& error);
    /// The stored follow-up, taken out so it runs once.
    std::optional<tf::Routine> TakeFollowUp();

    tf::IConsent* consent = nullptr;
};

} // namespace Pellam
