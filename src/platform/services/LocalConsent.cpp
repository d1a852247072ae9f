/*
 * Keeps a consent status and the choices per purpose, restored from the prefs at construction, and
 * answers requests on a later frame, not inside the call. Each request adds an action to a delayed
 * list; BeginFrame moves the due ones to the main-thread queue, where they change the state and
 * then call back. A form takes two such waits, one before it is presented and one between its
 * answer and the callback. Until an update succeeds, the privacy options form is refused.
 */
#include "services/LocalConsent.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace tf {

namespace {

ConsentError ErrorOf(const std::string& code) {
    if (code == "network") return {code, "Error making request: the network is unreachable"};
    if (code == "misconfiguration") return {code, "Publisher misconfiguration: no form for this app"};
    return {code, fmt::format("Internal error ({})", code)};
}

std::string ChoicesText(const ConsentChoices& choices) {
    std::string text;
    for (bool allowed : choices.allowed)
        text += allowed ? '1' : '0';
    return text;
}

} // namespace

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::NotRequired:
        return "NOT_REQUIRED";
    case ConsentStatus::Required:
        return "REQUIRED";
    case ConsentStatus::Obtained:
        return "OBTAINED";
    case ConsentStatus::Unknown:
        break;
    }
    return "UNKNOWN";
}

ConsentChoices ConsentChoices::All() {
    ConsentChoices choices;
    choices.allowed.fill(true);
    return choices;
}

bool IsConsentErrorCode(std::string_view code) {
    constexpr std::array<std::string_view, 3> codes = {"network", "internal", "misconfiguration"};
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

LocalConsent::LocalConsent(MainThreadQueue& mainThread, Prefs& prefs, LocalConsentOptions options)
    : mainThread(mainThread), prefs(prefs), options(std::move(options)) {
    Load();
}

LocalConsent::~LocalConsent() {
    *alive = false;
}

void LocalConsent::Load() {
    const int stored = prefs.GetInt(StatusKey, 0);
    // A stored number outside 0 to 3, such as 7, is never cast to the enum.
    status = stored >= 0 && stored <= 3 ? static_cast<ConsentStatus>(stored) : ConsentStatus::Unknown;
    const std::string text = prefs.GetString(ChoicesKey);
    choices = {};
    // The text must hold exactly one 0 or 1 per purpose. Otherwise the choices keep their defaults
    // and Obtained falls back to Unknown, since an answer is of no use without its choices. An
    // empty text is normal before the first answer, so it gives no warning.
    if (text.size() != kConsentPurposeCount || text.find_first_not_of("01") != std::string::npos) {
        if (!text.empty()) Log::Warning("[Consent] the stored choices are damaged: asking again");
        if (status == ConsentStatus::Obtained) status = ConsentStatus::Unknown;
        return;
    }
    for (std::size_t i = 0; i < kConsentPurposeCount; ++i)
        choices.allowed[i] = text[i] == '1';
}

void LocalConsent::After(double seconds, std::function<void()> action) {
    delayed.push_back({now + seconds, std::move(action)});
}

void LocalConsent::BeginFrame(const Time& time) {
    now = time.unscaledTime;
    std::vector<Delayed> due;
    // Waiting entries move to the front and due ones to the back, both in their old order, so
    // actions due in one frame run in the order they were added. With now at 10, entries due at
    // 12, 9 and 10 leave 12 waiting and queue 9, then 10.
    auto split = std::stable_partition(delayed.begin(), delayed.end(),
                                       [this](const Delayed& entry) { return entry.dueAt > now; });
    std::move(split, delayed.end(), std::back_inserter(due));
    delayed.erase(split, delayed.end());
    for (Delayed& entry : due)
        mainThread.Enqueue([alive = alive, action = std::move(entry.action)] {
            if (*alive) action();
        });
}

bool LocalConsent::CanRequestAds() const {
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

// The outcome is settled at the call, so losing the connection during the delay does not change
// it. Being offline takes precedence over a configured error.
void LocalConsent::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentDone done) {
    std::optional<ConsentError> error;
    if (options.online && !options.online())
        error = ErrorOf("network");
    else if (options.behaviour.error)
        error = ErrorOf(*options.behaviour.error);
    bool needed = options.behaviour.required;
    if (parameters.debug && parameters.debug->geography != DebugGeography::Disabled)
        needed = parameters.debug->geography == DebugGeography::EEA;
    After(options.behaviour.updateSeconds, [this, error, needed, done = std::move(done)] {
        // After an error the status and privacy requirement stay as they were, so an earlier
        // answer still allows adverts.
        if (!error) {
            privacy = needed ? PrivacyOptionsRequirementStatus::Required
                             : PrivacyOptionsRequirementStatus::NotRequired;
            if (!needed)
                status = ConsentStatus::NotRequired;
            else if (status != ConsentStatus::Obtained)
                status = ConsentStatus::Required;
            prefs.SetInt(StatusKey, static_cast<int>(status));
        }
        if (done) done(error);
    });
}

void LocalConsent::LoadAndShowConsentFormIfRequired(ConsentDone dismissed) {
    // Any status but Required, even Unknown, means no form and a callback without an error.
    if (status != ConsentStatus::Required) {
        After(0, [dismissed = std::move(dismissed)] {
            if (dismissed) dismissed(std::nullopt);
        });
        return;
    }
    Present(ConsentFormKind::Consent, std::move(dismissed));
}

void LocalConsent::ShowPrivacyOptionsForm(ConsentDone dismissed) {
    if (privacy != PrivacyOptionsRequirementStatus::Required) {
        After(0, [dismissed = std::move(dismissed)] {
            if (dismissed) dismissed(ConsentError{"not-required", "Privacy options are not required here"});
        });
        return;
    }
    Present(ConsentFormKind::PrivacyOptions, std::move(dismissed));
}

void LocalConsent::Present(ConsentFormKind kind, ConsentDone dismissed) {
    // These checks run when the loading time is over, so a presenter set or detached meanwhile
    // counts, and of two overlapping requests the later one fails while the first form is up.
    After(options.behaviour.formSeconds, [this, kind, dismissed = std::move(dismissed)]() mutable {
        std::optional<ConsentError> error;
        if (options.behaviour.formError)
            error = ErrorOf(*options.behaviour.formError);
        else if (!form)
            error = ConsentError{"form-unavailable", "No consent form can be shown"};
        else if (formOnScreen)
            error = ConsentError{"form-showing", "A consent form is already on screen"};
        if (error) {
            if (dismissed) dismissed(error);
            return;
        }
        // Set before Present, so that a presenter answering at once inside the call still leaves
        // the flag cleared.
        formOnScreen = true;
        ++shown;
        form->Present(
            kind, choices,
            [this, alive = alive, dismissed = std::move(dismissed)](std::optional<ConsentChoices> answer) {
                // The presenter may keep this callback longer than the object lives, so the flag
                // is read before any member.
                if (!*alive) return;
                formOnScreen = false;
                // The answer takes effect with its callback: the platform hands both over together.
                After(0, [this, answer, dismissed] {
                    // A form closed without an answer stores nothing, yet still reports no error.
                    if (answer) Store(*answer);
                    if (dismissed) dismissed(std::nullopt);
                });
            });
    });
}

// Both keys are written together because Load accepts Obtained only with valid choices beside it.
void LocalConsent::Store(const ConsentChoices& answer) {
    choices = answer;
    status = ConsentStatus::Obtained;
    prefs.SetInt(StatusKey, static_cast<int>(status));
    prefs.SetString(ChoicesKey, ChoicesText(choices));
    Log::Info(fmt::format("[Consent] answer kept: {}", ChoicesText(choices)));
}

void LocalConsent::Reset() {
    status = ConsentStatus::Unknown;
    privacy = PrivacyOptionsRequirementStatus::Unknown;
    choices = {};
    prefs.DeleteKey(StatusKey);
    prefs.DeleteKey(ChoicesKey);
}

} // namespace tf
