// UMP over the local consent platform: the follow-up runs once, only when adverts may be
// requested; every step sends its "ump_" event; a second gathering while one checks is dropped.
#include "ads/UMP.h"

#include "analytics/FirebaseManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/LocalConsent.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// Tests start UMP's gathering as a routine on a headless engine, step it frame by frame, and then
// look at how often the follow-up ran, which event names reached the recorder and what was logged.
// The form answers from inside Present, so waiting is purely a matter of frames. World builds and
// tears down the setup for a test. FirebaseManager::AnalyticStatus is static and outlives a World,
// so the constructor sets it and the destructor puts it back.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps names in sending order and drops the parameters, so a test can compare the whole sequence
// or count one name.
struct Recorder final : tf::IAnalytics {
    std::vector<std::string> names;
    void LogEvent(std::string_view name, std::span<const tf::AnalyticsParameter>) override {
        names.emplace_back(name);
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

struct Form final : tf::IConsentFormPresenter {
    std::optional<tf::ConsentChoices> reply = tf::ConsentChoices::All();
    int shown = 0;
    void Present(tf::ConsentFormKind, const tf::ConsentChoices&, Answer answer) override {
        ++shown;
        answer(reply);
    }
};

// Holds a reference to the caller's counter, which must still exist when the routine runs.
// Creating the routine must not run its body: the dropped gathering expects its counter to stay 0.
tf::Routine Count(int& runs) {
    ++runs;
    co_return;
}

/// A consent platform, the analytics recorder and UMP on a headless engine.
struct World {
    tf::LogCapture log;
    tf::Engine engine;
    Recorder analytics;
    Form form;
    // Declared after the engine and the form, so it is destroyed before both; it is built on the
    // engine's queue and prefs and is given a pointer to the form.
    std::unique_ptr<tf::LocalConsent> consent;
    UMP* ump = nullptr;

    explicit World(tf::ConsentStandInConfig config, std::function<void(tf::Prefs&)> stored = {}) {
        tf::Log::SetEcho(false);
        // Written before the platform is built, so stored values are found however early it reads
        // them.
        if (stored) stored(engine.prefs());
        consent = std::make_unique<tf::LocalConsent>(engine.mainThread(), engine.prefs(),
                                                     tf::LocalConsentOptions{config, {}});
        consent->SetPresenter(&form);
        engine.AddSystem(*consent);
        engine.CreateObject("Firebase")
            .AddComponent<FirebaseManager>()
            .SetServices({nullptr, nullptr, &analytics});
        // Set by hand because no InitFirebase runs here; FirebaseLogger drops events until the
        // status is Initialized.
        FirebaseManager::AnalyticStatus = FirebaseStatus::Initialized;
        ump = &engine.CreateObject("UMP").AddComponent<UMP>();
        ump->SetService(consent.get());
    }
    ~World() {
        FirebaseManager::AnalyticStatus = FirebaseStatus::Initialing;
        // Objects go first, while the service UMP was given still exists. The platform then leaves
        // the engine before its unique_ptr frees it, as the engine is destroyed later.
        engine.scenes().UnloadAll();
        engine.RemoveSystem(*consent);
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient of 29.99 for half a second still
        // gives 30 frames instead of 29.
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i)
            engine.Frame(kFrame);
    }
};

tf::ConsentStandInConfig Region(bool required) {
    tf::ConsentStandInConfig config;
    config.required = required;
    return config;
}

TEST(UMPTest, NoConsentNeededRunsTheFollowUpOnceThroughTheQueue) {
    World w(Region(false));
    int runs = 0;
    w.ump->StartRoutine(w.ump->DOGatherConsent(Count(runs)));
    // No frame has run yet: StartRoutine itself takes the gathering far enough to raise this flag.
    EXPECT_TRUE(w.ump->isChecking);
    w.Seconds(0.5f);
    EXPECT_EQ(runs, 1) << "reached from the queue and the waiting routine, run once";
    EXPECT_FALSE(w.ump->isChecking);
    EXPECT_EQ(w.analytics.Count("ump_update_success_NOT_REQUIRED"), 1);
    EXPECT_EQ(w.analytics.Count("ump_status_NOT_REQUIRED"), 1);
    EXPECT_EQ(w.form.shown, 0);
    EXPECT_TRUE(
        w.log.Contains("UMP Update NOT_REQUIRED -- Consent has already been gathered or not required"));
}

TEST(UMPTest, RequiredShowsTheFormAndRunsTheFollowUpOnceAnswered) {
    // Refusing is an answer too: both replies end in OBTAINED and let the follow-up run.
    for (bool consents : {true, false}) {
        SCOPED_TRACE(consents ? "consent" : "do not consent");
        World w(Region(true));
        w.form.reply = consents ? tf::ConsentChoices::All() : tf::ConsentChoices::None();
        int runs = 0;
        w.ump->StartRoutine(w.ump->DOGatherConsent(Count(runs)));
        w.Seconds(0.2f);
        EXPECT_EQ(runs, 0) << "waiting for the region";
        w.Seconds(1.0f);
        EXPECT_EQ(w.form.shown, 1);
        EXPECT_EQ(runs, 1) << "an answer lets adverts be requested";
        // The full sequence is compared, so it also shows that a required region sends no
        // ump_update_success event.
        const std::vector<std::string> expected{"ump_loadshow", "ump_loadshow_success",
                                                "ump_status_OBTAINED"};
        EXPECT_EQ(w.analytics.names, expected);
        EXPECT_TRUE(w.log.Contains("UMP REQUIRED --> LOAD AND SHOW ConsentForm If Required"));
    }
}

TEST(UMPTest, AStoredConsentGoesOnWithoutWaitingForTheUpdate) {
    World w(Region(true), [](tf::Prefs& prefs) {
        prefs.SetInt(tf::LocalConsent::StatusKey, static_cast<int>(tf::ConsentStatus::Obtained));
        prefs.SetString(tf::LocalConsent::ChoicesKey, "11111");
    });
    int runs = 0;
    w.ump->StartRoutine(w.ump->DOGatherConsent(Count(runs)));
    EXPECT_EQ(runs, 1) << "at once";
    // The update finishes during these frames, as its event below shows, and must not run the
    // follow-up a second time.
    w.Seconds(0.5f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w.form.shown, 0);
    EXPECT_EQ(w.analytics.Count("ump_status_OBTAINED"), 1);
    EXPECT_EQ(w.analytics.Count("ump_update_success_OBTAINED"), 1);
}

TEST(UMPTest, ErrorsAreReportedAndTheFollowUpWaitsForAnAnswer) {
    struct Case {
        const char* name;
        tf::ConsentStandInConfig config;
        std::vector<std::string> events;
    };
    tf::ConsentStandInConfig update = Region(true);
    update.error = "network";
    tf::ConsentStandInConfig formError = Region(true);
    formError.formError = "internal";
    // A failed update leaves the status UNKNOWN and never reaches the form. A failed form comes
    // after the region is known, so the status stays REQUIRED. Neither yields an answer, so the
    // follow-up stays at 0.
    for (const Case& c :
         {Case{"update", update, {"ump_update_error_UNKNOWN", "ump_status_UNKNOWN"}},
          Case{"form", formError, {"ump_loadshow", "ump_loadshow_error", "ump_status_REQUIRED"}}}) {
        SCOPED_TRACE(c.name);
        World w(c.config);
        int runs = 0;
        w.ump->StartRoutine(w.ump->DOGatherConsent(Count(runs)));
        w.Seconds(1.5f);
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(w.ump->HasUnknownError);
        EXPECT_FALSE(w.ump->isChecking) << "a later gathering may try again";
        EXPECT_EQ(w.analytics.names, c.events);
    }
}

TEST(UMPTest, ASecondGatheringWhileCheckingIsDropped) {
    World w(Region(false));
    int first = 0, second = 0;
    w.ump->StartRoutine(w.ump->DOGatherConsent(Count(first)));
    w.ump->StartRoutine(w.ump->DOGatherConsent(Count(second)));
    w.Seconds(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(w.log.Contains("UMP UNKNOWN CHECKING"));
}

TEST(UMPTest, PrivacyOptionsAndResetSendTheirEvents) {
    World w(Region(true));
    int runs = 0;
    w.ump->StartRoutine(w.ump->DOGatherConsent(Count(runs)));
    w.Seconds(1.0f);
    ASSERT_EQ(runs, 1);
    // Drops the gathering's events so that the list at the end holds only the privacy and reset
    // steps.
    w.analytics.names.clear();
    auto& button = w.engine.CreateObject("BtnPrivacy").AddComponent<tf::Button>();
    // Starts off, so finding it on later proves that UMP switched it.
    button.interactable = false;
    // The outer optional tells whether the callback came; the inner one holds the error text and
    // is empty on success.
    std::optional<std::optional<std::string>> result;
    w.form.reply = tf::ConsentChoices::None();
    w.ump->ShowPrivacyOptionsForm(&button, [&](std::optional<std::string> error) { result = error; });
    w.Seconds(1.0f);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_TRUE(button.interactable) << "the region has privacy options";
    EXPECT_EQ(w.consent->Choices(), tf::ConsentChoices::None());
    w.ump->ResetConsentInformation();
    EXPECT_EQ(w.consent->Status(), tf::ConsentStatus::Unknown);
    // The result is still filled from the first call, so the check below looks at the inner value:
    // only a second callback with an error makes it true.
    w.ump->ShowPrivacyOptionsForm(nullptr, [&](std::optional<std::string> error) { result = error; });
    w.Seconds(0.2f);
    ASSERT_TRUE(*result);
    const std::vector<std::string> expected{"ump_option_show", "ump_option_show_success", "ump_reset",
                                            "ump_option_show", "ump_option_show_error"};
    EXPECT_EQ(w.analytics.names, expected);
}

} // namespace
} // namespace Pellam::test
