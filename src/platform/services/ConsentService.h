#pragma once
/// IConsent: the advertising consent platform the game asks before it requests adverts. The player's
/// region decides whether consent is needed; the platform keeps the answer across starts, shows its
/// consent form where required and its privacy options form on request. Every callback runs on the
/// main thread at a frame update after the call that caused it, never inside that call. Main thread
/// only.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
/// Development setting: pretend the device is in (or out of) a region that requires consent.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

/// "UNKNOWN", "NOT_REQUIRED", "REQUIRED", "OBTAINED" (log lines and event names spell them so).
std::string_view ConsentStatusName(ConsentStatus status);

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debug;
};

struct ConsentError {
    std::string code; ///< "network", "internal", "misconfiguration", "form-unavailable", ...
    std::string message;
};
using ConsentDone = std::function<void(std::optional<ConsentError>)>;

/// What the player may allow, one switch each.
enum class ConsentPurpose { StoreAccess, BasicAds, PersonalisedAds, Measurement, Improvement };
inline constexpr std::size_t kConsentPurposeCount = 5;

struct ConsentChoices {
    std::array<bool, kConsentPurposeCount> allowed{};
    bool Allows(ConsentPurpose purpose) const { return allowed[static_cast<std::size_t>(purpose)]; }
    static ConsentChoices All();
    static ConsentChoices None() { return {}; }
    bool operator==(const ConsentChoices&) const = default;
};

class IConsent {
public:
    virtual ~IConsent() = default;
    /// Asks for the region's requirement; `done` gets an error or nothing.
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentDone done) = 0;
    /// The last known status: before the first update of a run, the one kept from the last run.
    virtual ConsentStatus Status() const = 0;
    /// Whether adverts may be requested now (consent obtained or not required).
    virtual bool CanRequestAds() const = 0;
    virtual PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const = 0;
    /// Loads and shows the consent form when the status is Required; `dismissed` when the player
    /// answered, at once when no form is needed, or with the error of a form that would not show.
    virtual void LoadAndShowConsentFormIfRequired(ConsentDone dismissed) = 0;
    /// Shows the privacy options form where the region requires it, else an error.
    virtual void ShowPrivacyOptionsForm(ConsentDone dismissed) = 0;
    /// The player's current choices (none before an answer).
    virtual ConsentChoices Choices() const = 0;
    /// Forgets the stored answer: the status is Unknown until the next update.
    virtual void Reset() = 0;
};

/// Which form to show: the first-time consent form, or the privacy options reached from the game.
enum class ConsentFormKind { Consent, PrivacyOptions };

/// IConsentFormPresenter: draws the consent platform's forms. The game supplies it (it draws with the
/// game's skin); the platform says which form and hears the answer. Main thread only.
class IConsentFormPresenter {
public:
    /// The player's answer; nullopt when the privacy options were closed without a change.
    using Answer = std::function<void(std::optional<ConsentChoices>)>;
    virtual ~IConsentFormPresenter() = default;
    /// Shows the form over everything; `answer` is called once, when the player is done.
    virtual void Present(ConsentFormKind kind, const ConsentChoices& current, Answer answer) = 0;
};

} // namespace tf
