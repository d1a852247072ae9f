// The local consent platform and the local review flow: the region's requirement, forms through the
// game's presenter, the answer kept in the prefs across starts, failures as configured, and every
// answer on the main thread from the engine's queue, never inside the call.
#include "services/LocalConsent.h"

#include "engine/Engine.h"
#include "services/LocalReview.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60;

/// Answers each form with the choices the test sets (nullopt: left without a change).
struct FakeForm final : IConsentFormPresenter {
    // Filled together with shownWith, one entry for each form presented, so equal indexes belong
    // to the same form.
    std::vector<ConsentFormKind> kinds;
    std::vector<ConsentChoices> shownWith;
    std::optional<ConsentChoices> reply = ConsentChoices::All();
    // Set to keep the form on screen: Present then stores the callback in open instead of
    // answering.
    bool holdOpen = false;
    // Can be called only after a form was presented with holdOpen set; before that it is empty.
    Answer open;
    // Answers inside the call unless held open, so the service has to cope with a reply that
    // arrives before Present returns.
    void Present(ConsentFormKind kind, const ConsentChoices& current, Answer answer) override {
        kinds.push_back(kind);
        shownWith.push_back(current);
        if (holdOpen)
            open = std::move(answer);
        else
            answer(reply);
    }
};

// Done without an error is success; done stays false until the callback has run.
struct Outcome {
    bool done = false;
    std::optional<ConsentError> error;
};

struct Rig {
    // Without shared prefs the rig uses its own, so nothing carries over from one test to the
    // next.
    explicit Rig(ConsentStandInConfig behaviour = {}, Prefs* shared = nullptr, bool* online = nullptr)
        : prefs(shared ? *shared : ownPrefs),
          consent(engine.mainThread(), prefs, Options(behaviour, online)) {
        engine.AddSystem(consent);
        consent.SetPresenter(&form);
    }
    ~Rig() { engine.RemoveSystem(consent); }
    static LocalConsentOptions Options(ConsentStandInConfig behaviour, bool* online) {
        LocalConsentOptions options{std::move(behaviour), {}};
        // Reads the flag through the pointer at the time of asking, so the flag has to outlive the
        // rig.
        if (online) options.online = [online] { return *online; };
        return options;
    }
    void Step(float seconds) {
        // The added half rounds to the nearest frame: 0.35 s is 21 frames and 0.6 s is 36.
        for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames)
            engine.Frame(kFrame);
    }
    ConsentDone Into(std::shared_ptr<Outcome> outcome) {
        // The callback shares ownership of the outcome, so tests may drop the pointer that Update
        // or Form returns and the late write still has a target.
        return [outcome](std::optional<ConsentError> error) { *outcome = {true, std::move(error)}; };
    }
    std::shared_ptr<Outcome> Update(ConsentRequestParameters parameters = {}) {
        auto outcome = std::make_shared<Outcome>();
        consent.RequestConsentInfoUpdate(parameters, Into(outcome));
        return outcome;
    }
    std::shared_ptr<Outcome> Form() {
        auto outcome = std::make_shared<Outcome>();
        consent.LoadAndShowConsentFormIfRequired(Into(outcome));
        return outcome;
    }

    Engine engine;
    Prefs ownPrefs;
    // Members are initialised in declaration order, so ownPrefs comes before this reference to it,
    // and consent comes last because it uses the engine and the prefs.
    Prefs& prefs;
    FakeForm form;
    LocalConsent consent;
};

ConsentStandInConfig Required() {
    ConsentStandInConfig config;
    config.required = true;
    return config;
}

// A debug geography overrides the configured region in both directions: EEA brings a form where
// none is required, and NotEEA suppresses one that is. Disabled leaves the decision to the config.
TEST(LocalConsentTest, TheRegionDecidesWhetherAFormIsShown) {
    struct Case {
        bool required;
        DebugGeography debug;
        ConsentStatus status;
        int forms;
    };
    for (const Case& c : {Case{false, DebugGeography::Disabled, ConsentStatus::NotRequired, 0},
                          Case{true, DebugGeography::Disabled, ConsentStatus::Obtained, 1},
                          Case{false, DebugGeography::EEA, ConsentStatus::Obtained, 1},
                          Case{true, DebugGeography::NotEEA, ConsentStatus::NotRequired, 0}}) {
        SCOPED_TRACE(testing::Message() << c.required << " " << static_cast<int>(c.debug));
        ConsentStandInConfig config;
        config.required = c.required;
        Rig rig(config);
        // Until an update has finished the requirement is unknown, and ads stay off even where no
        // consent will be needed.
        EXPECT_EQ(rig.consent.Status(), ConsentStatus::Unknown);
        EXPECT_FALSE(rig.consent.CanRequestAds());
        ConsentRequestParameters parameters;
        // With Disabled the debug settings are left out altogether, so those cases run the path of
        // an ordinary request.
        if (c.debug != DebugGeography::Disabled) parameters.debug = ConsentDebugSettings{c.debug, {"hash"}};
        auto update = rig.Update(parameters);
        EXPECT_FALSE(update->done) << "never inside the call";
        rig.Step(0.35f);
        ASSERT_TRUE(update->done);
        EXPECT_FALSE(update->error);
        // Also called where no form is needed: the call then completes without error and shows
        // nothing, but still not inside the call.
        auto form = rig.Form();
        EXPECT_FALSE(form->done);
        rig.Step(0.6f);
        ASSERT_TRUE(form->done);
        EXPECT_FALSE(form->error);
        EXPECT_EQ(rig.consent.formsShown(), c.forms);
        EXPECT_EQ(rig.consent.Status(), c.status);
        EXPECT_TRUE(rig.consent.CanRequestAds()) << "consent given, or none needed";
        // The privacy options are required in exactly the cases that showed a form, so a player
        // who was asked can change the answer later.
        EXPECT_EQ(rig.consent.PrivacyOptionsRequirement(),
                  c.forms ? PrivacyOptionsRequirementStatus::Required
                          : PrivacyOptionsRequirementStatus::NotRequired);
    }
}

// Two rigs share one Prefs object, which is all that passes from the first start to the second.
TEST(LocalConsentTest, TheAnswerIsKeptAcrossStartsAndChangedInThePrivacyOptions) {
    Prefs prefs;
    {
        // The inner scope destroys this rig, so the next one can know the answer only from the
        // prefs.
        Rig first(Required(), &prefs);
        first.form.reply = ConsentChoices::None(); // "Do not consent" is an answer too
        first.Update();
        first.Step(0.35f);
        first.Form();
        first.Step(0.6f);
        EXPECT_EQ(first.consent.Status(), ConsentStatus::Obtained);
    }
    Rig next(Required(), &prefs);
    // No frame has run in this rig, so the status comes from the constructor reading the prefs.
    EXPECT_EQ(next.consent.Status(), ConsentStatus::Obtained) << "known before the first update";
    EXPECT_TRUE(next.consent.CanRequestAds());
    // Ads may be requested although every purpose was refused: the status records that the player
    // answered, the choices record what.
    EXPECT_EQ(next.consent.Choices(), ConsentChoices::None());
    next.Update();
    next.Step(0.35f);
    auto form = next.Form();
    next.Step(0.6f);
    EXPECT_TRUE(form->done);
    EXPECT_EQ(next.consent.formsShown(), 0) << "answered at an earlier start";

    ConsentChoices some;
    // Allows one purpose of five. It is stored as one digit per purpose, 1 for allowed, with this
    // one first, which gives 10000.
    some.allowed[static_cast<std::size_t>(ConsentPurpose::StoreAccess)] = true;
    next.form.reply = some;
    auto options = std::make_shared<Outcome>();
    // Unlike the form above, this one is shown although an answer is already stored.
    next.consent.ShowPrivacyOptionsForm(next.Into(options));
    next.Step(0.6f);
    ASSERT_TRUE(options->done);
    EXPECT_FALSE(options->error);
    ASSERT_EQ(next.form.kinds.size(), 1u);
    EXPECT_EQ(next.form.kinds[0], ConsentFormKind::PrivacyOptions);
    EXPECT_EQ(next.form.shownWith[0], ConsentChoices::None()) << "the form opens on the current choices";
    EXPECT_EQ(next.consent.Choices(), some);
    EXPECT_EQ(prefs.GetString(LocalConsent::ChoicesKey), "10000");

    // An answer without choices leaves the stored ones as they are; it does not count as refusing
    // everything.
    next.form.reply = std::nullopt; // closed without a change
    next.consent.ShowPrivacyOptionsForm([](std::optional<ConsentError>) {});
    next.Step(0.6f);
    EXPECT_EQ(next.consent.Choices(), some);

    // Takes effect within the call, without a frame, and removes the stored status too, so the
    // next start asks again.
    next.consent.Reset();
    EXPECT_EQ(next.consent.Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(prefs.HasKey(LocalConsent::StatusKey));
}

// Each case fails at one step. A null updateError means the update succeeds and the failure is
// expected from the form.
TEST(LocalConsentTest, FailuresAreReportedAndChangeNothing) {
    struct Case {
        const char* name;
        ConsentStandInConfig config;
        bool offline;
        bool presenter;
        const char* updateError;
        const char* formError;
    };
    ConsentStandInConfig updateFails = Required();
    updateFails.error = "internal";
    ConsentStandInConfig formFails = Required();
    formFails.formError = "misconfiguration";
    for (const Case& c : {Case{"update error", updateFails, false, true, "internal", nullptr},
                          Case{"offline", Required(), true, true, "network", nullptr},
                          Case{"form error", formFails, false, true, nullptr, "misconfiguration"},
                          Case{"no form on screen", Required(), false, false, nullptr, "form-unavailable"}}) {
        SCOPED_TRACE(c.name);
        // Declared before the rig, which keeps a pointer to it.
        bool online = !c.offline;
        Rig rig(c.config, nullptr, &online);
        // Undoes what the Rig constructor set, leaving a required form with nothing to show it.
        if (!c.presenter) rig.consent.SetPresenter(nullptr);
        auto update = rig.Update();
        rig.Step(0.35f);
        ASSERT_TRUE(update->done);
        // A missing error is compared as an empty string, so one check covers success and failure.
        EXPECT_EQ(update->error ? update->error->code : "", c.updateError ? c.updateError : "");
        if (c.updateError) {
            EXPECT_EQ(rig.consent.Status(), ConsentStatus::Unknown);
            EXPECT_FALSE(rig.consent.CanRequestAds());
            // After a failed update the status is still Unknown, so there is no form step to
            // check.
            continue;
        }
        auto form = rig.Form();
        rig.Step(0.6f);
        ASSERT_TRUE(form->done);
        ASSERT_TRUE(form->error);
        EXPECT_EQ(form->error->code, c.formError);
        // The update did succeed, so the requirement is known; only the answer is missing, and ads
        // stay off.
        EXPECT_EQ(rig.consent.Status(), ConsentStatus::Required);
        EXPECT_FALSE(rig.consent.CanRequestAds());
    }
}

// The loading time and the player's time are separate: the form appears after its two seconds and
// then waits for the answer without a limit in this test.
TEST(LocalConsentTest, ASlowFormTakesItsSecondsAndPrivacyOptionsNeedARegionThatHasThem) {
    ConsentStandInConfig slow = Required();
    slow.formSeconds = 2;
    Rig rig(slow);
    rig.form.holdOpen = true;
    rig.Update();
    rig.Step(0.35f);
    auto form = rig.Form();
    rig.Step(1.9f);
    EXPECT_TRUE(rig.form.kinds.empty()) << "still loading";
    // 114 and 12 frames make 2.1 s since the form was asked for, just past its two seconds.
    rig.Step(0.2f);
    ASSERT_EQ(rig.form.kinds.size(), 1u);
    EXPECT_FALSE(form->done) << "on screen until the player answers";
    // Answers from outside Present, as a player would some time after the form appeared.
    rig.form.open(ConsentChoices::All());
    rig.Step(0.05f);
    EXPECT_TRUE(form->done);
    EXPECT_EQ(rig.prefs.GetString(LocalConsent::ChoicesKey), "11111");

    // The default config requires no consent, so the privacy options are refused with not-required
    // instead of opening an empty form.
    Rig elsewhere;
    elsewhere.Update();
    elsewhere.Step(0.35f);
    auto options = std::make_shared<Outcome>();
    elsewhere.consent.ShowPrivacyOptionsForm(elsewhere.Into(options));
    elsewhere.Step(0.1f);
    ASSERT_TRUE(options->error);
    EXPECT_EQ(options->error->code, "not-required");
}

// Stored values are checked before use, and a bad one counts as no answer, so the player is asked
// again and ads are not requested on a broken record.
TEST(LocalConsentTest, DamagedStoredChoicesAskAgain) {
    Prefs prefs;
    prefs.SetInt(LocalConsent::StatusKey, static_cast<int>(ConsentStatus::Obtained));
    // Too short for the five purposes, and x is not one of the two digits. A status of Obtained
    // does not help when its choices cannot be read.
    prefs.SetString(LocalConsent::ChoicesKey, "1x");
    Rig rig(Required(), &prefs);
    EXPECT_EQ(rig.consent.Status(), ConsentStatus::Unknown);
    // A number that stands for no usable status is likewise read as Unknown.
    prefs.SetInt(LocalConsent::StatusKey, 42);
    Rig other(Required(), &prefs);
    EXPECT_EQ(other.consent.Status(), ConsentStatus::Unknown);
}

// Answers at once with a fixed rating, which the test later finds in lastStars.
struct FakeCard final : IReviewPresenter {
    int shown = 0;
    int stars = 4;
    void Present(Done done) override {
        ++shown;
        done(stars);
    }
};

// A review takes two calls: the request yields a ReviewInfo and the launch spends it. The launch
// column is not used for the cases whose request fails.
TEST(LocalReviewTest, RequestThenLaunchShowsTheCardOrFailsAsConfigured) {
    struct Case {
        const char* error;
        bool online;
        bool card;
        ReviewErrorCode request;
        ReviewErrorCode launch;
    };
    using E = ReviewErrorCode;
    for (const Case& c : {Case{nullptr, true, true, E::NoError, E::NoError},
                          Case{"request", true, true, E::ErrorRequestingFlow, E::NoError},
                          Case{nullptr, false, true, E::ErrorRequestingFlow, E::NoError},
                          Case{"no-store", true, true, E::PlayStoreNotFound, E::NoError},
                          Case{"launch", true, true, E::NoError, E::ErrorLaunchingFlow},
                          Case{nullptr, true, false, E::NoError, E::ErrorLaunchingFlow}}) {
        SCOPED_TRACE(testing::Message() << (c.error ? c.error : "-") << c.online << c.card);
        Engine engine;
        // The review options refer to this flag, so it is declared before them and lives through
        // the whole case.
        bool online = c.online;
        LocalReviewOptions options;
        // A null error keeps the default behaviour.
        if (c.error) options.behaviour.error = c.error;
        options.online = [&online] { return online; };
        LocalReview review(engine.mainThread(), options);
        FakeCard card;
        if (c.card) review.SetPresenter(&card);
        // Separate from the code, so the test can check that a failed request hands out no info.
        std::optional<ReviewInfo> info;
        std::optional<ReviewErrorCode> requested, launched;
        review.RequestReviewFlow([&](std::optional<ReviewInfo> i, ReviewErrorCode e) {
            info = i;
            requested = e;
        });
        EXPECT_FALSE(requested) << "never inside the call";
        // One frame is enough for an answer; there is no configured delay to wait for here.
        engine.Frame(kFrame);
        ASSERT_EQ(requested, c.request);
        if (c.request != E::NoError) {
            EXPECT_FALSE(info);
            continue;
        }
        ASSERT_TRUE(info);
        review.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { launched = e; });
        engine.Frame(kFrame);
        EXPECT_EQ(launched, c.launch);
        // A configured launch failure keeps the card off the screen even though a presenter is
        // set.
        EXPECT_EQ(card.shown, c.launch == E::NoError ? 1 : 0);
        // Without a card there is no rating, and lastStars stays 0.
        EXPECT_EQ(review.lastStars(), c.launch == E::NoError ? 4 : 0);
    }
}

} // namespace
} // namespace tf
