/*
 * Gathers advertising consent through a coroutine and callbacks from the consent platform that
 * share two members: isChecking, which marks a gathering in progress, and OnCanRequestAd, the
 * stored follow-up. DOGatherConsent stores the follow-up, asks for an update and waits frame by
 * frame; OnUpdated ends the wait on an error or a usable consent, and otherwise has the form
 * shown, whose callback ends it. The waiting routine and the main-thread task may both reach for
 * the follow-up, and TakeFollowUp gives it to whichever comes first.
 */
#include "ads/UMP.h"

#include "analytics/FirebaseLogger.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/Button.h"

namespace Pellam {

namespace {
void Event(const std::string& name) {
    FirebaseLogger::RegularEvent(name, 0);
}
} // namespace

void UMP::Awake() {
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
    if (buttonReset) buttonReset->onClick.Add([this] { ResetConsentInformation(); }, this);
}

UMP::~UMP() {
    // A component created later may already have taken Instance, so it is cleared only by its
    // current holder.
    if (Instance == this) Instance = nullptr;
}

tf::ConsentStatus UMP::Status() const {
    // Without a platform the status is NotRequired, which matches CanRequestAds returning true.
    return consent ? consent->Status() : tf::ConsentStatus::NotRequired;
}

bool UMP::CanRequestAds() const {
    return !consent || consent->CanRequestAds();
}

tf::PrivacyOptionsRequirementStatus UMP::PrivacyOptionsRequirement() const {
    return consent ? consent->PrivacyOptionsRequirement() : tf::PrivacyOptionsRequirementStatus::NotRequired;
}

std::string UMP::StatusName() const {
    return std::string(tf::ConsentStatusName(Status()));
}

std::optional<tf::Routine> UMP::TakeFollowUp() {
    std::optional<tf::Routine> followUp = std::move(OnCanRequestAd);
    // Moving from an optional leaves it engaged with a moved-from routine; without the reset a
    // second call would hand out that empty shell.
    OnCanRequestAd.reset();
    return followUp;
}

tf::Routine UMP::DOGatherConsent(tf::Routine onCanRequestAd) {
    if (isChecking) {
        tf::Log::Error(logPrefix + StatusName() + " CHECKING");
        co_return;
    }
    OnCanRequestAd = std::move(onCanRequestAd);
    if (!consent) {
        tf::Log::Info(logPrefix + "no consent platform in this build: adverts may be requested");
        if (auto followUp = TakeFollowUp()) co_await std::move(*followUp);
        co_return;
    }
    // Set before the request, so that a callback arriving during the call itself can clear it and
    // the loop below ends.
    isChecking = true;
    tf::ConsentRequestParameters parameters;
    // testDeviceIds take effect only with a debug geography set; otherwise the default parameters
    // go out.
    if (debugGeography != tf::DebugGeography::Disabled)
        parameters = {false, tf::ConsentDebugSettings{debugGeography, testDeviceIds}};
    tf::Log::Info(logPrefix + StatusName() + " --> UPDATE");
    // The callback looks up Instance instead of capturing this, so an answer that arrives after
    // the component is destroyed is dropped.
    consent->RequestConsentInfoUpdate(parameters, [](std::optional<tf::ConsentError> error) {
        if (Instance) Instance->OnUpdated(error);
    });
    tf::Log::Info(logPrefix + StatusName() + " --> WAIT!");
    // A consent kept from an earlier start lets the game go on at once.
    while (isChecking && (Status() == tf::ConsentStatus::Unknown || Status() == tf::ConsentStatus::Required))
        co_await tf::NextFrame{};
    Event("ump_status_" + StatusName());
    tf::Log::Info(logPrefix + StatusName());
    // When adverts may not be requested, the follow-up stays stored until it is taken or the next
    // gathering replaces it.
    if (CanRequestAds())
        if (auto followUp = TakeFollowUp()) co_await std::move(*followUp);
}

void UMP::OnUpdated(const std::optional<tf::ConsentError>& error) {
    if (error) {
        tf::Log::Error(logPrefix + StatusName() + " --> " + error->message);
        Event("ump_update_error_" + StatusName());
        // Ends the wait in DOGatherConsent even though the status may still be Unknown.
        isChecking = false;
        HasUnknownError = true;
        return;
    }
    if (consent->CanRequestAds()) {
        tf::Log::Info(logPrefix + "Update " + StatusName() +
                      " -- Consent has already been gathered or not required");
        Event("ump_update_success_" + StatusName());
        isChecking = false;
        // Results may come from another thread: the follow-up starts on the main thread.
        engine().mainThread().Enqueue([] {
            // Instance is checked again because the task runs later; TakeFollowUp returns nothing
            // if the waiting routine was faster.
            if (!Instance) return;
            if (auto followUp = Instance->TakeFollowUp()) Instance->StartRoutine(std::move(*followUp));
        });
        return;
    }
    tf::Log::Info(logPrefix + StatusName() + " --> LOAD AND SHOW ConsentForm If Required");
    Event("ump_loadshow");
    // isChecking stays true while the form is open, so another gathering is refused until this
    // callback.
    consent->LoadAndShowConsentFormIfRequired([](std::optional<tf::ConsentError> formError) {
        UMP* self = Instance;
        if (!self) return;
        if (formError) {
            tf::Log::Error(self->logPrefix + self->StatusName() + " --> " + formError->message);
            Event("ump_loadshow_error");
            self->HasUnknownError = true;
        } else {
            tf::Log::Info(self->logPrefix + self->StatusName() + " --> LOAD AND SHOW SUCCESS");
            Event("ump_loadshow_success");
        }
        self->isChecking = false;
    });
}

void UMP::ShowPrivacyOptionsForm(tf::Button* privacyButton,
                                 std::function<void(std::optional<std::string>)> onComplete) {
    tf::Log::Info(logPrefix + "Showing privacy options form...");
    Event("ump_option_show");
    if (!consent) {
        if (onComplete) onComplete("no consent platform in this build");
        Event("ump_option_show_error");
        return;
    }
    consent->ShowPrivacyOptionsForm([privacyButton, onComplete = std::move(onComplete)](
                                        std::optional<tf::ConsentError> error) {
        UMP* self = Instance;
        if (error) {
            if (self)
                tf::Log::Error(self->logPrefix + "Showing privacy options form - ERROR " + error->message);
            // onComplete runs even when the component is gone; on an error the button keeps its
            // state.
            if (onComplete) onComplete(error->message);
            Event("ump_option_show_error");
            return;
        }
        if (self && privacyButton)
            privacyButton->interactable =
                self->PrivacyOptionsRequirement() == tf::PrivacyOptionsRequirementStatus::Required;
        if (self) tf::Log::Info(self->logPrefix + "Showing privacy options form - SUCCESS");
        if (onComplete) onComplete(std::nullopt);
        Event("ump_option_show_success");
    });
}

void UMP::ResetConsentInformation() {
    Event("ump_reset");
    tf::Log::Info(logPrefix + "ump_reset");
    if (consent) consent->Reset();
}

} // namespace Pellam
