#pragma once
/// ConsentFormStage: draws the consent platform's forms on a canvas of its own, over the game and
/// under the adverts. The consent form asks once ("Consent", "Do not consent", "Manage options");
/// managing options, and the privacy options reached from the settings, list each purpose with a
/// switch ("Confirm choices", "Accept all", "Reject all"). The first-time form cannot be left without
/// an answer (the back key returns from the options to the first page); the privacy options close
/// on the back key without a change. Keyboard, gamepad, mouse and touch. Main thread only.

#include "engine/Component.h"
#include "services/ConsentService.h"

#include <functional>
#include <memory>

namespace Pellam {

class ConsentFormStage : public tf::Component, public tf::IConsentFormPresenter {
public:
    /// Where the stage hands itself to the consent platform (and nullptr when it goes).
    using Attach = std::function<void(tf::IConsentFormPresenter*)>;

    ConsentFormStage();
    ~ConsentFormStage() override;
    void SetAttach(Attach attachTo);

    void Present(tf::ConsentFormKind kind, const tf::ConsentChoices& current, Answer answer) override;

    bool Showing() const { return static_cast<bool>(answer); }
    bool OnOptionsPage() const;
    /// The buttons' handlers, also for code: the first page's three, and the options page's.
    void OnConsent();
    void OnDoNotConsent();
    void OnManageOptions();
    void OnConfirmChoices();
    void OnAcceptAll();
    void OnRejectAll();
    void OnBack();
    /// Flips the switch of `purpose` on the options page.
    void Toggle(tf::ConsentPurpose purpose);
    tf::ConsentChoices ShownChoices() const;

protected:
    void Awake() override;

private:
    struct View;
    void ShowPage(bool options);
    void Finish(std::optional<tf::ConsentChoices> choices);

    Attach attach;
    std::unique_ptr<View> view;
    Answer answer;
    tf::ConsentFormKind kind = tf::ConsentFormKind::Consent;
};

} // namespace Pellam
