// The age gate, the rating prompt and the update prompt on the main canvas: the age screen's
// choices, confirm delay and auto-close (once), the rating bonus (paid once, whatever the review
// does) with the store page as the review's fallback, the update prompt's store page, their keys,
// and their texts (and the consent form's) following a language switch at once.
#include "../result/ScreenHarness.h"
#include "l10n/Localization.h"
#include "screens/gates/ConsentFormStage.h"
#include "screens/gates/UIRate.h"
#include "screens/gates/UISelectAge.h"
#include "screens/gates/UIUpdate.h"
#include "services/ReviewService.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui_kit/BackKey.h"

#include <fmt/format.h>

namespace Pellam::test {
namespace {

// Stands in for the router as the manager's navigator. It counts requests for the garage, so a
// case can tell one return from two, and it swallows race starts.
struct CountingNavigator final : Navigator {
    int garages = 0;
    void StartLevel(const RaceRequest&) override {}
    void PrepareGarage() override { ++garages; }
};

/// A review flow that answers at once with the errors the test sets.
struct FakeReview final : tf::IReview {
    // Set these before the tap. An error in request ends the flow at its first step with nullopt
    // in place of the review info, while launch is handed over once a flow is launched.
    tf::ReviewErrorCode request = tf::ReviewErrorCode::NoError;
    tf::ReviewErrorCode launch = tf::ReviewErrorCode::NoError;
    int launches = 0;
    // The callback runs before this returns, so the prompt gets its answer within the same call
    // and a case need not wait for the review.
    void RequestReviewFlow(RequestDone done) override {
        if (request == tf::ReviewErrorCode::NoError)
            done(tf::ReviewInfo{1}, request);
        else
            done(std::nullopt, request);
    }
    void LaunchReviewFlow(const tf::ReviewInfo&, LaunchDone done) override {
        ++launches;
        done(launch);
    }
};

// Shows the real screens on the harness canvas and watches them from outside, through the count of
// games opened, the navigator's count of garages and the captured log.
class GatesTest : public ScreenHarness {
protected:
    tf::LogCapture log;
    CountingNavigator navigator;
    // These references are bound while members are initialised, which works because the
    // ScreenHarness base is built first and its UIManager already holds the screens.
    UISelectAge& age = *UIManager::Instance->GetUI<UISelectAge>();
    UIRate& rate = *UIManager::Instance->GetUI<UIRate>();
    UIUpdate& update = *UIManager::Instance->GetUI<UIUpdate>();
    int gamesOpened = 0;

    GatesTest() {
        UIManager::Instance->navigator = &navigator;
        // What the router's InitGame does to the gate: the garage comes up over it.
        age.initGame = [this] {
            // A count and not a flag, so a second call while the gate is still sliding out shows
            // up as 2.
            ++gamesOpened;
            UIManager::Instance->HidePopup<UISelectAge>();
        };
    }
    // The half second lets the gate slide in before it is tapped, and it also counts against the
    // auto-close time. Cases that time the countdown exactly call ShowPopup themselves.
    void ShowAge() {
        UIManager::Instance->ShowPopup<UISelectAge>();
        Seconds(0.5f);
    }
    // Press and release get a frame each, so the screens see one whole key stroke and a second
    // call with the same key counts as a new press.
    void Key(SDL_Scancode key) {
        input.InjectKey(key, true);
        Frame();
        input.InjectKey(key, false);
        Frame();
    }
    std::size_t mark = 0; ///< log lines before the case
    // Counts from mark on, so a case that sets mark to the current log size leaves out what
    // earlier cases wrote. A line adds one however often the text occurs in it.
    int LinesWith(std::string_view text) const {
        int count = 0;
        for (std::size_t i = mark; i < log.Lines().size(); ++i)
            count += log.Lines()[i].find(text) != std::string::npos;
        return count;
    }
    // The text stops right after "id=", so a store page counts whichever bundle it names.
    int StorePagesOpened() const {
        return LinesWith("[App] open URL https://play.google.com/store/apps/details?id=");
    }
};

// The gate starts at 18 and shows 13 to 35 as numbers. One more step down reads "<13" and stores
// 12, one more up reads ">35" and stores 36, and there the button for that direction goes dead.
TEST_F(GatesTest, TheAgeGoesOneStepBeyondTheShownRangeAndThatIsStored) {
    struct Case {
        const char* button;
        int presses;
        const char* shown;
        bool downEnabled, upEnabled;
        int stored;
    };
    // Presses count from 18: five down give 13 and the sixth gives 12, seventeen up give 35 and
    // the eighteenth gives 36. The case that stores 19 must stay last, because the check after the
    // loop expects 19 in the store.
    for (const Case& c :
         {Case{"BtnPre", 5, "13", true, true, 13}, Case{"BtnPre", 6, "<13", false, true, 12},
          Case{"BtnNext", 17, "35", true, true, 35}, Case{"BtnNext", 18, ">35", true, false, 36},
          Case{"BtnNext", 1, "19", true, true, 19}}) {
        SCOPED_TRACE(testing::Message() << c.button << " x" << c.presses);
        // The cases share one screen and one player, so the age and the answered flag go back to
        // those of a first start.
        age.currentAge = age.defaultAge;
        player().chooseAge = false;
        ShowAge();
        EXPECT_EQ(age.txtAge->text, "18");
        for (int i = 0; i < c.presses; ++i)
            Tap(c.button);
        EXPECT_EQ(age.txtAge->text, c.shown);
        EXPECT_EQ(age.btnPre->interactable, c.downEnabled);
        EXPECT_EQ(age.btnNext->interactable, c.upEnabled);
        // The confirm button appears TimeShowCloseAge seconds after the first change, so a tap
        // before that would find nothing. The extra 0.1 s steps past the limit.
        Seconds(player().remoteConfig.TimeShowCloseAge + 0.1f);
        // The count runs on through the cases, so the check compares it with its value just before
        // the confirm.
        const int opened = gamesOpened;
        Tap("BtnDone");
        EXPECT_EQ(player().age, c.stored);
        EXPECT_TRUE(player().chooseAge);
        if (Find("BtnDone")) Tap("BtnDone"); // again, while it slides out
        EXPECT_EQ(gamesOpened, opened + 1) << "the confirm opens the game once";
        Seconds(0.5f);
    }
    // An assertion, because the next line reads through the optional and must not run when nothing
    // was stored.
    ASSERT_TRUE(store->stored);
    EXPECT_EQ(store->stored->age, 19) << "each answer is saved";
}

// The confirm delay is 2 s and the countdown 4 s. The checks at about 1.9 s and 2.1 s after the
// taps sit on either side of the delay.
TEST_F(GatesTest, ConfirmShowsTheDelayAfterTheFirstChangeAndTheCountdownStops) {
    player().remoteConfig.TimeShowCloseAge = 2;
    player().remoteConfig.TimeAutoCloseAge = 4;
    ShowAge();
    EXPECT_EQ(Find("BtnDone"), nullptr);
    EXPECT_NE(Find("AutoClose"), nullptr);
    Tap("BtnNext");
    EXPECT_EQ(Find("AutoClose"), nullptr) << "a choice stops the countdown";
    Tap("BtnNext");
    Seconds(1.9f);
    EXPECT_EQ(Find("BtnDone"), nullptr) << "the delay runs from the first change";
    Seconds(0.2f);
    EXPECT_NE(Find("BtnDone"), nullptr);
    // Longer than the whole 4 s countdown, so one that was merely hidden and not stopped would
    // have opened the game by now.
    Seconds(5);
    EXPECT_EQ(gamesOpened, 0) << "no auto-close once the player chose";
}

// Runs the gate twice without a confirm. Plain, it closes 3 s after it was shown; with
// ForceAutoClose a change of age restarts the 3 s and does not stop them.
TEST_F(GatesTest, LeftAloneTheAgeGateOpensTheGameOnceWithoutAnAnswer) {
    for (bool force : {false, true}) {
        SCOPED_TRACE(force ? "ForceAutoClose" : "plain");
        gamesOpened = 0;
        player().remoteConfig.TimeAutoCloseAge = 3;
        age.ForceAutoClose = force;
        UIManager::Instance->ShowPopup<UISelectAge>();
        Seconds(1.4f);
        // With 3 s set and 1.4 s gone, 1.6 s remain and the text says 1, so the fraction is
        // dropped and not rounded.
        EXPECT_EQ(age.txtAutoClose->text, "Auto close and show later in 1s");
        if (force) {
            Tap("BtnNext"); // the countdown starts again and keeps running
            EXPECT_NE(Find("AutoClose"), nullptr);
            Seconds(2.9f);
            EXPECT_EQ(gamesOpened, 0);
        } else {
            // 1.4 s and 1.5 s make 2.9 s, just short of the limit. The forced branch gets to the
            // same 2.9 s, counted from its tap, so the shared 0.2 s below crosses 3 s in both.
            Seconds(1.5f);
            EXPECT_EQ(gamesOpened, 0);
        }
        Seconds(0.2f);
        EXPECT_EQ(gamesOpened, 1);
        Seconds(3); // sliding out and gone
        EXPECT_EQ(gamesOpened, 1) << "opened once";
        EXPECT_FALSE(player().chooseAge) << "offered again at a later start";
    }
}

// Two steps right and one left take 18 to 20 and back to 19, the age that Return then stores.
TEST_F(GatesTest, TheAgeGateTakesTheKeyboard) {
    ShowAge();
    Key(SDL_SCANCODE_RIGHT);
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(age.txtAge->text, "20");
    Key(SDL_SCANCODE_LEFT);
    // Return stands for the confirm button, so the case waits out the same delay before pressing
    // it.
    Seconds(player().remoteConfig.TimeShowCloseAge + 0.1f);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(player().age, 19);
    EXPECT_EQ(gamesOpened, 1);
    EXPECT_FALSE(BackKey::Claimed()) << "the age gate has no way back: Esc stays the game's";
}

TEST_F(GatesTest, UnderTheConsentFormOnlyTheFormTakesTheKeys) {
    auto& form = engine.CreateObject("ConsentForm").AddComponent<ConsentFormStage>();
    // Stays empty until the form calls back, so having a value is the proof that the form was
    // answered.
    std::optional<tf::ConsentChoices> answer;
    form.Present(tf::ConsentFormKind::Consent, {}, [&](std::optional<tf::ConsentChoices> a) { answer = a; });
    player().remoteConfig.TimeAutoCloseAge = 2;
    ShowAge(); // shown later, yet under the form
    // A second more than the 2 s countdown, so the gate would have opened the game by now if its
    // time had run under the form.
    Seconds(3);
    EXPECT_EQ(gamesOpened, 0) << "the countdown holds while the form covers the gate";
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(age.txtAge->text, "18");
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(form.Showing()) << "the first page cannot be left without an answer";
    EXPECT_TRUE(BackKey::Claimed());
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, tf::ConsentChoices::All()) << "Return takes the first answer, Consent";
    // Neither the earlier Right nor the Return that answered the form reached the gate: the age is
    // still 18, and this press makes it 19.
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(age.txtAge->text, "19") << "the age gate has the keys again";
}

// The bonus does not depend on the review. The store page opens when the request fails, the launch
// fails or there is no service, and stays closed when the review was shown.
TEST_F(GatesTest, RatePaysTheBonusOnceAndFallsBackToTheStorePage) {
    struct Case {
        const char* name;
        bool service;
        tf::ReviewErrorCode request, launch;
        int storePages;
    };
    using E = tf::ReviewErrorCode;
    for (const Case& c : {Case{"review shown", true, E::NoError, E::NoError, 0},
                          Case{"request fails", true, E::ErrorRequestingFlow, E::NoError, 1},
                          Case{"launch fails", true, E::NoError, E::ErrorLaunchingFlow, 1},
                          Case{"no review service", false, E::NoError, E::NoError, 1}}) {
        SCOPED_TRACE(c.name);
        mark = log.Lines().size();
        navigator.garages = 0;
        // Lives for one case while rate.review points at it, so the pointer is set anew in each
        // round and cleared after the loop.
        FakeReview review;
        review.request = c.request;
        review.launch = c.launch;
        rate.review = c.service ? &review : nullptr;
        player().remoteConfig.BonusRate = 5000;
        const int gold = player().currentGold;
        UIManager::Instance->ShowPopup<UIRate>();
        Seconds(0.5f);
        Tap("BtnRate");
        Tap("BtnRate"); // a second tap while it slides out
        EXPECT_EQ(player().currentGold, gold + 5000) << "paid whatever the review does";
        Seconds(0.5f);
        EXPECT_EQ(StorePagesOpened(), c.storePages);
        EXPECT_EQ(navigator.garages, 1) << "the garage once the prompt slid out";
        EXPECT_EQ(Find("UIRate"), nullptr);
        // A failed request and a missing service write this line. A failed launch does not,
        // although it opens the store page too.
        EXPECT_EQ(LinesWith("Handle error when loading review prompt"),
                  c.request != E::NoError || !c.service ? 1 : 0);
    }
    rate.review = nullptr;
}

// Both ways out must act alike: no gold, one return to the garage, and the back key claimed while
// the prompt is up and released once it is gone.
TEST_F(GatesTest, IgnoreAndTheBackKeyPayNothingAndReturnToTheGarage) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Esc" : "tap");
        navigator.garages = 0;
        const int gold = player().currentGold;
        UIManager::Instance->ShowPopup<UIRate>();
        Seconds(0.5f);
        EXPECT_TRUE(BackKey::Claimed()) << "Esc is the prompt's back, not the game's";
        if (byKey)
            Key(SDL_SCANCODE_ESCAPE);
        else
            Tap("BtnNoThanks");
        Seconds(0.5f);
        EXPECT_EQ(player().currentGold, gold);
        EXPECT_EQ(navigator.garages, 1);
        EXPECT_FALSE(BackKey::Claimed());
    }
}

// An empty bundle falls back to the game's own id. So does one with "&" and "=" in it, which would
// otherwise add a parameter to the store link. A well-formed id is used as it stands.
TEST_F(GatesTest, BothPromptsSendThePlayerToTheStorePageOfTheDataServicesBundle) {
    struct Case {
        const char* bundle;
        const char* url;
    };
    for (const Case& c : {Case{"", "details?id=com.pellam.trailflip"},
                          Case{"com.pellam.other", "details?id=com.pellam.other"},
                          Case{"x&evil=1", "details?id=com.pellam.trailflip"}}) {
        SCOPED_TRACE(c.bundle);
        data->bundle_android = c.bundle;
        // The first and third cases open the same link, so without a new mark the third would
        // count two lines.
        mark = log.Lines().size();
        UIManager::Instance->ShowPopup<UIUpdate>();
        Seconds(0.5f);
        Tap("BtnUpdate");
        EXPECT_EQ(LinesWith(c.url), 1) << "the update prompt";
        Seconds(1);
        EXPECT_NE(Find("UIUpdate"), nullptr) << "there is no way past the update prompt";
        // Compares the ids directly, so the rating prompt need not be shown to prove that it would
        // open the same page.
        EXPECT_EQ(rate.Bundle_Android(), update.Bundle_Android());
    }
    // The prompt stays up through the loop and its count runs on: three cases with one tap each.
    EXPECT_EQ(update.opened(), 3);
    EXPECT_FALSE(BackKey::Claimed()) << "Esc leaves the game";
    data->bundle_android.clear();
}

TEST_F(GatesTest, TheGatesAndTheConsentFormFollowALanguageSwitchAtOnce) {
    tf::Localization& texts = tf::Localization::Get();
    auto& form = engine.CreateObject("ConsentStage").AddComponent<ConsentFormStage>();
    // The part of the countdown text before its number, in the language set at the time of the
    // call. The number depends on the time left, so the whole line cannot be compared.
    const auto countdown = [] {
        const std::string line = tf::Tr("Auto close and show later in {0}s");
        return line.substr(0, line.find("{0}"));
    };
    const int bonus = player().remoteConfig.BonusRate;
    struct Label {
        const char* object;
        const char* english;
    };
    // Each entry shows one screen and returns its root, with the labels to look for below it. The
    // English text is also the key by which tf::Tr finds the translation.
    const struct {
        const char* screen;
        std::function<tf::Transform*()> show;
        std::vector<Label> labels;
    } gates[] = {
        {"UISelectAge",
         [this] {
             ShowAge();
             return &age.transform();
         },
         {{"Title", "HOW OLD ARE YOU?"},
          {"Why", "We ask so the game shows content and adverts that suit your age."},
          {"Years", "years old"}}},
        {"UIRate",
         [] {
             UIManager::Instance->ShowPopup<UIRate>();
             return &UIManager::Instance->GetUI<UIRate>()->transform();
         },
         {{"Title", "RATE US"},
          {"Message", "Enjoying Trail Flip? Tell us with a rating on Google Play."},
          {"BtnRate", "RATE"},
          {"BtnNoThanks", "NO, THANKS"}}},
        {"UIUpdate",
         [] {
             UIManager::Instance->ShowPopup<UIUpdate>();
             return &UIManager::Instance->GetUI<UIUpdate>()->transform();
         },
         {{"Title", "UPDATE REQUIRED"},
          {"Message", "A new version of Trail Flip is out. Update the game to keep riding."},
          {"BtnUpdate", "UPDATE"}}},
        {"the consent form",
         [&form] {
             form.Present(tf::ConsentFormKind::Consent, {}, [](std::optional<tf::ConsentChoices>) {});
             return &form.transform();
         },
         {{"Title", "Trail Flip asks for your consent to use your personal data to:"},
          {"BtnConsent", "Consent"},
          {"BtnDoNotConsent", "Do not consent"},
          {"BtnManageOptions", "Manage options"}}},
        {"the privacy options",
         [&form] {
             form.Present(tf::ConsentFormKind::PrivacyOptions, {}, [](std::optional<tf::ConsentChoices>) {});
             return &form.transform();
         },
         {{"Title", "Privacy options"},
          {"Name", "Store and/or access information on a device"},
          {"BtnAcceptAll", "Accept all"},
          {"BtnConfirmChoices", "Confirm choices"}}},
    };
    for (const auto& gate : gates) {
        // The screen comes up in English, so the switches below happen while it is already showing
        // and cannot be met by building it in the new language.
        ASSERT_TRUE(texts.SetLanguage("en"));
        tf::Transform* root = gate.show();
        Seconds(0.5f);
        for (const char* language : {"ru", "de", "hi", "en"}) {
            ASSERT_TRUE(texts.SetLanguage(language)); // no frame between the switch and the reading
            SCOPED_TRACE(std::string(gate.screen) + " in " + language);
            for (const Label& label : gate.labels) {
                // Searched below the screen's own root, because names such as Title and Message
                // occur on several screens.
                tf::SceneObject* object = Find(label.object, root);
                ASSERT_NE(object, nullptr) << label.object;
                auto* text = object->GetComponent<tf::Text>();
                // A label is either a text itself or a button that carries its text in a child
                // named Text.
                if (!text) text = object->transform().Find("Text")->gameObject().GetComponent<tf::Text>();
                EXPECT_EQ(text->text, tf::Tr(label.english)) << label.object;
                // Comparing with tf::Tr alone would pass if the English text came back for want of
                // a translation, so the other languages must also differ from it.
                if (std::string_view(language) != "en") {
                    EXPECT_NE(text->text, label.english) << label.object << " has no translation";
                }
            }
        }
        if (form.Showing())
            form.Present(tf::ConsentFormKind::Consent, {}, [](std::optional<tf::ConsentChoices>) {});
    }

    // Texts with a number: the rating bonus and the age gate's countdown.
    UIManager::Instance->ShowPopup<UIRate>();
    Seconds(0.5f);
    ASSERT_TRUE(texts.SetLanguage("ru"));
    EXPECT_EQ(Find("Text", &Find("Bonus")->transform())->GetComponent<tf::Text>()->text,
              fmt::format("Оцени игру и получи {0} золота", bonus));
    ShowAge();
    ASSERT_TRUE(texts.SetLanguage("de"));
    const std::string line = Find("Text", &Find("AutoClose")->transform())->GetComponent<tf::Text>()->text;
    // The second half guards the first: if German had no translation, the line would start with
    // the English words and the first half would still hold.
    EXPECT_TRUE(line.starts_with(countdown()) && countdown() != "Auto close and show later in ") << line;
}

} // namespace
} // namespace Pellam::test
