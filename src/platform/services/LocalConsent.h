#pragma once
/// LocalConsent: the desktop stand-in of the advertising consent platform. The region comes from
/// the ConsentStandInConfig (or the request's debug geography); the answer is kept in the engine's
/// prefs, so a later start knows it before its first update. Updates fail offline or with the
/// configured error; forms take `formSeconds` to load and are drawn by the game's
/// IConsentFormPresenter (without one, the form fails to load). Answers arrive after the configured
/// delays through the engine's main-thread queue, measured on the unscaled frame clock, so the engine
/// must drive it as a system. Not supported: vendor lists, the TC string.

#include "engine/EngineSystem.h"
#include "engine/MainThreadQueue.h"
#include "engine/Prefs.h"
#include "services/ConsentService.h"
#include "services/ConsentStandInConfig.h"

#include <functional>
#include <memory>
#include <vector>

namespace tf {

struct LocalConsentOptions {
    ConsentStandInConfig behaviour;
    std::function<bool()> online; ///< asked at each update; none: always online
};

class LocalConsent final : public IConsent, public EngineSystem {
public:
    static constexpr std::string_view StatusKey = "consent.status";
    static constexpr std::string_view ChoicesKey = "consent.choices";

    LocalConsent(MainThreadQueue& mainThread, Prefs& prefs, LocalConsentOptions options);
    ~LocalConsent() override;
    LocalConsent(const LocalConsent&) = delete;
    LocalConsent& operator=(const LocalConsent&) = delete;

    /// Not owned; nullptr detaches. A form on screen when it goes is never answered.
    void SetPresenter(IConsentFormPresenter* presenter) { form = presenter; }

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentDone done) override;
    ConsentStatus Status() const override { return status; }
    bool CanRequestAds() const override;
    PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const override { return privacy; }
    void LoadAndShowConsentFormIfRequired(ConsentDone dismissed) override;
    void ShowPrivacyOptionsForm(ConsentDone dismissed) override;
    ConsentChoices Choices() const override { return choices; }
    void Reset() override;

    void BeginFrame(const Time& time) override;
    /// Forms presented so far (tests).
    int formsShown() const { return shown; }

private:
    struct Delayed {
        double dueAt;
        std::function<void()> action;
    };
    void After(double seconds, std::function<void()> action);
    void Present(ConsentFormKind kind, ConsentDone dismissed);
    void Store(const ConsentChoices& answer);
    void Load();

    MainThreadQueue& mainThread;
    Prefs& prefs;
    LocalConsentOptions options;
    IConsentFormPresenter* form = nullptr;
    ConsentStatus status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    ConsentChoices choices;
    bool formOnScreen = false;
    int shown = 0;
    double now = 0;
    std::vector<Delayed> delayed;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true); ///< checked by queued work
};

} // namespace tf
