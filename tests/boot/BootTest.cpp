// The boot on a headless engine: the main scene composed as in the game, the service stand-ins,
// trivial garage and race scenes, and test popups standing in for the screens of other features.

#include "../platform/services/TempDir.h"
#include "ads/AdsController.h"
#include "ads/ButtonReward.h"
#include "boot/MainScene.h"
#include "boot/RouteController.h"
#include "boot/SceneHelper.h"
#include "boot/UIInit.h"
#include "boot/UILanguage.h"
#include "boot/UILoading.h"
#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/rewards/UIDaily.h"
#include "screens/widgets/ScoreText.h"
#include "screens/widgets/UIToast.h"
#include "services/LocalServices.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/PopupBase.h"
#include "ui_kit/UIManager.h"
#include "ads/UMP.h"
#include "screens/gates/ConsentFormStage.h"
#include "screens/gates/UISelectAge.h"
#include "screens/gates/UIUpdate.h"
#include "screens/menu/UISetting.h"
#include "services/LocalConsent.h"
#include "ui/Button.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Pellam {
// The tests use this type only as a template argument, as the key under which a popup is
// registered and found.
class UIGarage;
class UILanguage;
class UIUpdate;
} // namespace Pellam

namespace Pellam::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A popup answering to `T`, counting how often it was shown.
template <typename T> class StandInPopup : public PopupBase {
public:
    StandInPopup() { Answers<T>(); }
    int shown = 0;

protected:
    // Counts activations, so a popup that is opened, closed and opened again counts twice. The
    // base runs first to keep the normal popup behaviour.
    void OnEnable() override {
        PopupBase::OnEnable();
        ++shown;
    }
};

// One engine serves the whole test, but Boot can run several times on it to play later starts.
// Between boots a test unloads the scenes and then resets the services. The data directory, the
// engine's preferences and the captured log carry over, so checks after a second boot must allow
// for what the first one left.
class BootTest : public ::testing::Test {
protected:
    // Declared before the engine, whose constructor takes its path; members are destroyed in
    // reverse order, so the directory also outlives the engine.
    tf::test::TempDir dir;
    tf::Engine engine{{dir.str(), TRAILFLIP_SOURCE_DIR "/content", true}};
    std::unique_ptr<tf::LocalServices> services;
    tf::LogCapture log;
    int garageLoads = 0;
    /// Off: the player's daily reward counts as done once the save is loaded, so the boot goes
    /// straight to the garage.
    bool dailyDue = false;
    /// Off: the player counts as having given an age once the save is loaded (no age gate).
    bool ageDue = false;
    /// Off: the language gate counts as answered, so the boot does not stop there.
    bool languageDue = false;

    /// Saves go to memory unless `saveToDisk` (the data directory, read again by a later boot). The
    /// advert controller has the local network only with `adverts` (its splash advert stops time).
    void Boot(tf::ServicesConfig config = {}, std::function<void(tf::Engine&)> addScreens = {},
              bool saveToDisk = false, bool adverts = false) {
        tf::Log::SetEcho(false);
        // The new services are built before the assignment frees any old ones. A test that boots
        // again therefore resets them first, so that two sets never exist on one engine.
        services = std::make_unique<tf::LocalServices>(engine, config);
        MainSceneSetup setup;
        setup.firebase = services->firebase();
        setup.social = &services->social();
        setup.consent = &services->consent();
        // Looks up the services when it is called, not when it is made, and links the form built
        // by the scene to the consent service.
        setup.consentForm = [this](tf::IConsentFormPresenter* stage) {
            services->consent().SetPresenter(stage);
        };
        if (adverts) {
            setup.ads = &services->ads();
            setup.attribution = &services->attribution();
        }
        // Passes a factory, so each boot starts from an empty store and a second boot sees nothing
        // the first one saved.
        if (!saveToDisk) setup.saveStore = [] { return std::make_unique<MemorySaveStore>(); };
        // The setup is captured by copy because the registered builder outlives this function's
        // local variable.
        engine.scenes().Register("0_MainScene",
                                 [setup](tf::Engine& e, tf::Scene&) { BuildMainScene(e, setup); });
        engine.scenes().Register("1_GarageScene", [this](tf::Engine& e, tf::Scene&) {
            ++garageLoads;
            e.CreateObject("Stage");
        });
        engine.scenes().Register("2_RaceScene", [](tf::Engine& e, tf::Scene&) { e.CreateObject("Track"); });
        engine.scenes().LoadScene("0_MainScene");
        // Runs after LoadScene because AddPopup looks for the container that the main scene
        // creates.
        if (addScreens) addScreens(engine); // before the first frame, when the boot starts
    }
    ~BootTest() override {
        // Scenes go first, while the services their objects were given still exist; the services
        // go next, while the engine they refer to is still there.
        engine.scenes().UnloadAll();
        services.reset();
    }

    /// Frames of 1/60 s. A fetch handed to the remote stand-in's worker is waited for before the next
    /// frame, so its answer arrives on the same frame however busy the machine is.
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 6 frames even if the division
        // lands just below 6.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            engine.Frame(kFrame);
            // The flags live in the loaded save, so they can only be set once it is there. They
            // are checked after each frame, which catches the load within the frame it happens in
            // and before the boot goes on to read them.
            if (!dailyDue && DataManager::Instance && DataManager::Instance->dataLoaded)
                DataManager::Instance->player().dailyRewardShow = true;
            if (!ageDue && DataManager::Instance && DataManager::Instance->dataLoaded)
                DataManager::Instance->player().chooseAge = true;
            if (!languageDue && DataManager::Instance && DataManager::Instance->dataLoaded)
                DataManager::Instance->player().chooseLang = true;
            if (services) {
                // The 10 s are real time, not game time: a worker that hangs fails the test
                // instead of blocking it.
                EXPECT_TRUE(services->remoteConfig().WaitIdle(std::chrono::seconds(10)));
            }
        }
    }
    // Needs a finished Boot call. Each boot builds a new controller, so a reference taken before a
    // restart must not be used after it.
    RouteController& Router() { return *RouteController::Instance; }
    UILoading& Loading() { return *UIManager::Instance->GetUI<UILoading>(); }
    // Counts lines, not matches, over all boots of the test so far. Tests that boot more than once
    // take a starting count and compare with that.
    int LinesWith(std::string_view text) const {
        int count = 0;
        for (const std::string& line : log.Lines())
            count += line.find(text) != std::string::npos;
        return count;
    }
    // Reads the file anew on each call, one JSON object per line. With no file yet the list is
    // empty; a line that is not JSON throws and fails the test.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        std::ifstream in(dir.File("analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line).at("name"));
        return names;
    }

    /// Adds a stand-in popup for T to the canvas's popup container.
    template <typename T> static void AddPopup(tf::Engine& engine, StandInPopup<T>*& made, const char* name) {
        // Without the container the assert leaves this function early and `made` stays null.
        tf::SceneObject* container = engine.Find("Popups");
        ASSERT_NE(container, nullptr);
        tf::SceneObject& object = engine.CreateObject(name, container);
        // Switched off before the component is added, so that adding it does not run OnEnable and
        // `shown` starts at 0.
        object.SetActive(false);
        made = &object.AddComponent<StandInPopup<T>>();
        UIManager::Register(*made);
    }
};

TEST_F(BootTest, BootLoadsTheGarageFinishesLoadingAndOpensTheGarage) {
    StandInPopup<UIGarage>* garage = nullptr;
    // The pointer is captured by reference and filled in while Boot runs, so it is null before
    // this call and valid after it.
    Boot({}, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); });
    Seconds(0.5f); // the garage scene is still loading
    EXPECT_TRUE(Loading().gameObject().activeSelf()) << "the loading screen covers the boot";
    EXPECT_TRUE(Loading().timerLoad);
    Seconds(3.5f);
    EXPECT_TRUE(Router().InitDone());
    EXPECT_FALSE(Loading().timerLoad);
    EXPECT_EQ(garageLoads, 1);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "1_GarageScene");
    EXPECT_EQ(garage->shown, 1);
    // The loading screen goes away a little after the boot counts as done, so it needs these extra
    // frames.
    Seconds(0.5f);
    EXPECT_FALSE(Loading().gameObject().activeSelf());
    const auto events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "Finish_loading"), events.end());
    EXPECT_TRUE(log.Contains("OnSceneLoaded: 1_GarageScene"));
}

TEST_F(BootTest, WithTheDailyRewardDueTheBootEndsOnTheDailyScreen) {
    dailyDue = true;
    StandInPopup<UIGarage>* garage = nullptr;
    Boot({}, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); });
    Seconds(5.0f);
    ASSERT_TRUE(Router().InitDone());
    // The lookup returns the popup's base type; the cast is right because UIDaily itself was asked
    // for.
    auto* daily = static_cast<UIDaily*>(UIManager::Instance->GetPopup<UIDaily>());
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->isActiveAndEnabled());
    EXPECT_EQ(garage->shown, 0) << "the daily screen leads on to the garage itself";
    // Claiming sets dailyReward, a different flag from the dailyRewardShow that the fixture sets
    // to skip this screen. It also starts the move to the garage checked below.
    daily->OnClaim();
    EXPECT_TRUE(DataManager::Instance->player().dailyReward);
    Seconds(1.5f);
    EXPECT_TRUE(UIManager::Instance->GetPopup<UIGarage>()->isActiveAndEnabled());
    EXPECT_FALSE(daily->isActiveAndEnabled());
}

TEST_F(BootTest, VersionCheckAgainstTheRemoteMinimum) {
    // The prompt appears only when the build is below the minimum. 1.0 ranks below 1.0.0 because
    // its third part is missing, and an equal version passes. A minimum that cannot be parsed is
    // logged and treated as no minimum.
    struct Case {
        const char* minimum;
        bool prompt;
    };
    // The build is 1.0.0.
    for (const Case& c : {Case{"1.0", false}, Case{"1.0.0", false}, Case{"1.0.1", true}, Case{"2.0", true},
                          Case{"not a version", false}}) {
        SCOPED_TRACE(c.minimum);
        // Clears the previous case's boot; on the first pass there is nothing to clear.
        engine.scenes().UnloadAll();
        services.reset();
        garageLoads = 0;
        tf::ServicesConfig config;
        config.firebase.remote.values = tf::RemoteValues{{"Version", std::string(c.minimum)}};
        Boot(config);
        Seconds(8.0f);
        auto* update = static_cast<UIUpdate*>(UIManager::Instance->GetPopup<UIUpdate>());
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->gameObject().activeSelf(), c.prompt);
        if (c.prompt) {
            update->OnUpdate();
            // Three more seconds show that opening the store page does not let the boot slip past
            // the prompt.
            Seconds(3.0f);
            EXPECT_TRUE(update->gameObject().activeSelf()) << "the store page opens; the prompt stays";
            EXPECT_FALSE(Router().InitDone());
        }
        EXPECT_EQ(Router().InitDone(), !c.prompt) << "the boot stops at the update prompt";
        // The loading timer is still running where the boot is held at the prompt and has stopped
        // where it went through.
        EXPECT_EQ(Loading().timerLoad, c.prompt);
    }
    // Checked after the loop because the log holds the lines of all five cases.
    EXPECT_TRUE(log.Contains("'not a version' is not a version"));
    EXPECT_TRUE(
        log.Contains("[App] open URL https://play.google.com/store/apps/details?id=com.pellam.trailflip"));
}

TEST_F(BootTest, ALateRemoteFetchDoesNotCheckTheVersionTwice) {
    tf::ServicesConfig config;
    // Longer than the boot is willing to wait, so the version check runs on the values at hand and
    // the answer comes in later.
    config.firebase.remote.delaySeconds = 4.0f;
    Boot(config);
    Router().logDebug = true; // before the check: it logs each comparison
    Seconds(2.0f);
    EXPECT_EQ(LinesWith("Local version: "), 0);
    Seconds(1.0f);
    EXPECT_EQ(LinesWith("Local version: "), 1) << "checked 2.5 s after the garage load started";
    Seconds(4.0f);
    const auto events = EventNames();
    // Asserted first: if the fetch had never arrived, a count of 1 below would prove nothing.
    ASSERT_NE(std::find(events.begin(), events.end(), "Fetch_remote_success"), events.end())
        << "the fetch came";
    EXPECT_EQ(LinesWith("Local version: "), 1) << "the late fetch does not check again";
    EXPECT_TRUE(Router().InitDone());
}

TEST_F(BootTest, OfflineBootRunsTheBarFastAndStartsAdvertsWhenTheNetworkComesBack) {
    tf::ServicesConfig config;
    config.network = false;
    Boot(config, {}, false, true);
    Seconds(0.5f);
    // The router is still watching for a connection; the flag drops below once the network is
    // back.
    EXPECT_TRUE(Router().checkNetwork);
    EXPECT_EQ(Loading().targetLoad, 1);
    Seconds(3.0f);
    EXPECT_TRUE(Router().InitDone());
    // The line counted at the end is debug output, so logging has to be on before the connection
    // returns.
    AdsController::Instance->logDebug = true;
    EXPECT_FALSE(log.Contains("Admob init success"));
    // Only the reachability changes and nothing calls the router: it has to notice by itself
    // within half a second. The count of 1 also rules out a second start of the adverts.
    engine.app().internetReachability = tf::NetworkReachability::ReachableViaCarrier;
    Seconds(0.5f);
    EXPECT_FALSE(Router().checkNetwork);
    EXPECT_EQ(LinesWith("[AdsController] Admob init success"), 1);
}

TEST_F(BootTest, TheSplashInterstitialShowsBeforeTheGarage) {
    StandInPopup<UIGarage>* garage = nullptr;
    Boot(
        {}, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); }, false, true);
    Seconds(3.5f);
    EXPECT_TRUE(Router().InitDone());
    EXPECT_EQ(garage->shown, 0) << "behind the splash interstitial";
    // The advert stops game time, yet it ends during the frames below, so its length is not
    // measured in scaled time.
    EXPECT_EQ(engine.time().timeScale, 0);
    Seconds(5.5f);
    EXPECT_EQ(garage->shown, 1);
    EXPECT_EQ(engine.time().timeScale, 1);
    const auto events = EventNames();
    // Only the presence of the events is checked, not their order.
    for (const char* name : {"First_ads_ready", "Ad_inters_call", "Ad_inters_call_available",
                             "Ad_inters_show_Active", "Ad_inters_show_Success", "Ad_reward_call"})
        EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;
    EXPECT_TRUE(AdsController::Instance->gameLoaded);
}

TEST_F(BootTest, ABootWithEveryAdvertFailingStillReachesTheGarage) {
    // Goes through the JSON parser, as a settings file would: no request is ever filled, and each
    // one takes half a second to fail.
    const tf::ServicesConfigResult parsed =
        tf::ParseServicesConfig(R"({"ads": {"fill": 0, "loadSeconds": 0.5}})", "s.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    StandInPopup<UIGarage>* garage = nullptr;
    Boot(
        parsed.config, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); }, false, true);
    // Enough without an advert on screen; the splash test needs 9 s to get to the same point.
    Seconds(4.0f);
    EXPECT_EQ(garage->shown, 1);
    EXPECT_EQ(engine.time().timeScale, 1);
    const auto events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "Ad_inters_call_failed"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "Ad_inters_show_Active"), events.end());
    for (const char* name : {"Ad_banner_call", "Ad_banner_call_fail"})
        EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;
    EXPECT_EQ(std::find(events.begin(), events.end(), "Ad_banner_ready"), events.end());
    EXPECT_FALSE(AdsController::Instance->SmallBannerVisible()) << "wanted, but nothing to show";

    // A reward button finds no video to be had, and the player is told.
    tf::SceneObject& object = engine.CreateObject("BtnRevive");
    // The rect and the button are put on the object before the reward button is attached to it.
    object.AddComponent<tf::RectTransform>();
    object.AddComponent<tf::Button>();
    ButtonReward& reward = ButtonReward::AddTo(
        object, ADTYPE::REVIVE, [] {}, false, true);
    // Gives the new component a few frames to start before it is used.
    Seconds(0.1f);
    reward.ShowReward();
    // Outlasts the half second the failing request takes, so the toast is up by the time it is
    // checked.
    Seconds(1.5f);
    ASSERT_NE(UIToast::Instance, nullptr);
    EXPECT_TRUE(UIToast::Instance->gameObject().activeSelf());
    EXPECT_EQ(UIToast::Instance->message->text, "Video not available. Please try again later");
}

TEST_F(BootTest, WithTheNativeBannerTheGameOpensWithANativeAdvertAtTheBottom) {
    StandInPopup<UIGarage>* garage = nullptr;
    Boot(
        {},
        [&](tf::Engine& e) {
            AddPopup(e, garage, "Garage");
            // The controller exists once the main scene is loaded, and this callback runs before
            // the first frame, so the choice is in place when the boot starts.
            AdsController::Instance->useSmallBanner = false;
        },
        false, true);
    Seconds(11.0f); // past the splash interstitial
    ASSERT_EQ(garage->shown, 1);
    AdNativePanel* banner = Router().bannerAd;
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    // A headline shows that the panel was filled with an advert and not merely switched on.
    EXPECT_FALSE(banner->adHeadline->text.empty());
    EXPECT_FALSE(AdsController::Instance->SmallBannerVisible());
    const auto events = EventNames();
    for (const char* name : {"Ad_native_call", "Ad_native_ready", "Ad_native_impression"})
        EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;
}

TEST_F(BootTest, ReturningToTheForegroundCoversTheAppOpenWaitWithTheLoadingScreen) {
    StandInPopup<UIGarage>* garage = nullptr;
    Boot(
        {}, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); }, false, true);
    Seconds(10.0f);
    ASSERT_EQ(garage->shown, 1);
    AdsController& ads = *AdsController::Instance;
    // Plays leaving the game and coming back. The wait for the advert shows at 0.1 s, the advert
    // at 1.1 s, and by 1.6 s the loading screen is gone while the advert still runs.
    services->ads().NotifyAppState(tf::AppState::Background);
    services->ads().NotifyAppState(tf::AppState::Foreground);
    Seconds(0.1f);
    EXPECT_TRUE(ads.loadOpenAd);
    EXPECT_TRUE(Loading().gameObject().activeSelf()) << "the wait is covered";
    Seconds(1.0f);
    EXPECT_TRUE(ads.isShowingAppOpen);
    EXPECT_FALSE(ads.loadOpenAd);
    Seconds(0.5f);
    EXPECT_FALSE(Loading().gameObject().activeSelf());
    Seconds(5.0f);
    EXPECT_FALSE(ads.isShowingAppOpen);
}

TEST_F(BootTest, TheAppOpenWaitGivesUpAfterItsRemoteTime) {
    tf::ServicesConfig config;
    // Delays only the app open format, far beyond the 5 s limit, so the wait can end only by
    // giving up: still covered at 4.5 s, uncovered at 5.5 s.
    config.ads.loadSeconds.by = {{"appOpen", 30.0f}};
    StandInPopup<UIGarage>* garage = nullptr;
    Boot(
        config, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); }, false, true);
    Seconds(10.0f);
    ASSERT_EQ(garage->shown, 1);
    services->ads().NotifyAppState(tf::AppState::Foreground);
    Seconds(4.5f);
    EXPECT_TRUE(Loading().gameObject().activeSelf());
    Seconds(1.0f); // TimeLoadOpenAds: 5 s
    EXPECT_FALSE(Loading().gameObject().activeSelf());
    EXPECT_FALSE(AdsController::Instance->loadOpenAd);
}

TEST_F(BootTest, ASplashThatFailsToShowStillOpensTheGarage) {
    tf::ServicesConfig config;
    // This advert loads normally and fails only when it is to be shown, a different path from a
    // request that is never filled. The garage has to open and game time has to run all the same.
    config.ads.showFail = {"inter_splash"};
    StandInPopup<UIGarage>* garage = nullptr;
    Boot(
        config, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); }, false, true);
    Seconds(4.0f);
    EXPECT_EQ(garage->shown, 1);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(AdsController::Instance->isShowingAds);
}

TEST_F(BootTest, LanguageGateOpensBeforeTheGarage) {
    ageDue = true; // the age gate waits for the next start
    languageDue = true;
    StandInPopup<UIGarage>* garage = nullptr;
    Boot({}, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); });
    Seconds(5.0f);
    UILanguage* gate = UIManager::Instance->GetUI<UILanguage>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->gameObject().activeInHierarchy());
    EXPECT_EQ(garage->shown, 0) << "the gate opens the game when it closes";
    EXPECT_TRUE(Router().firstLoad);
    // Selecting only marks the choice; saving it closes the gate and opens the garage.
    gate->OnSelectLanguage(0);
    gate->OnSaveLanguage();
    Seconds(0.5f);
    EXPECT_EQ(garage->shown, 1);
    EXPECT_TRUE(DataManager::Instance->player().chooseLang);
    // The age is due as well, but one start does not put both gates in front of the player.
    EXPECT_FALSE(UIManager::Instance->GetPopup<UISelectAge>()->gameObject().activeSelf());
}

TEST_F(BootTest, TheAgeGateIsOfferedAtEachStartUntilAnswered) {
    ageDue = true;
    StandInPopup<UIGarage>* garage = nullptr;
    // Saves to disk, since later starts must read back whether the question was answered.
    Boot(
        {}, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); }, true);
    Seconds(5.0f);
    auto* age = UIManager::Instance->GetUI<UISelectAge>();
    ASSERT_TRUE(age->gameObject().activeSelf()) << "a first start asks for the age";
    EXPECT_EQ(garage->shown, 0);
    EXPECT_TRUE(Router().firstLoad);
    // The time comes from the player's remote settings, so the test follows a changed value. The
    // extra 0.2 s steps past the moment of closing.
    Seconds(DataManager::Instance->player().remoteConfig.TimeAutoCloseAge + 0.2f);
    EXPECT_EQ(garage->shown, 1) << "left alone, the gate opens the game";
    // Further frames would reveal a second opening of the garage, for example by the boot itself.
    Seconds(3.0f);
    EXPECT_EQ(garage->shown, 1) << "once";
    // Closing by itself does not count as an answer, which is why the next start asks again.
    EXPECT_FALSE(DataManager::Instance->player().chooseAge);
    DataManager::Instance->Save();

    // Start 2 asks and gets an answer; start 3 must go straight to the garage. Nothing here saves
    // after the answer, so start 3 passes only if the game has written it itself.
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        engine.scenes().UnloadAll();
        services.reset();
        Boot(
            {}, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); }, true);
        Seconds(5.0f);
        age = UIManager::Instance->GetUI<UISelectAge>();
        EXPECT_EQ(age->gameObject().activeSelf(), start == 2) << "offered again until answered";
        EXPECT_EQ(garage->shown, start == 2 ? 0 : 1);
        if (start == 2) {
            // The argument is not the age itself: 1 leads to a stored age of 19.
            age->SetAge(1);
            Seconds(DataManager::Instance->player().remoteConfig.TimeShowCloseAge + 0.1f);
            age->OnChooseAge();
            Seconds(0.5f);
            EXPECT_EQ(garage->shown, 1);
            EXPECT_EQ(DataManager::Instance->player().age, 19);
        }
    }
}

TEST_F(BootTest, TheConsentFormShowsOnlyWhereRequiredAndAdvertsWaitForTheAnswer) {
    for (bool required : {false, true}) {
        SCOPED_TRACE(required ? "required" : "not required");
        engine.scenes().UnloadAll();
        services.reset();
        // The consent answer is kept in the preferences, which outlive a boot; left in place, it
        // could decide the next pass.
        engine.prefs().DeleteAll();
        tf::ServicesConfig config;
        config.consent.required = required;
        StandInPopup<UIGarage>* garage = nullptr;
        Boot(
            config, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); }, false, true);
        Seconds(0.1f);
        // Set on each pass, because every boot creates a new advert controller.
        AdsController::Instance->logDebug = true;
        // The log still holds the first pass's line, so each pass counts from its own start. Where
        // no consent is needed the count rises by one within 4 s; where it is needed it must not
        // move until the form is answered.
        const int inits = LinesWith("Admob first init open inter_splash success");
        Seconds(4.0f);
        EXPECT_EQ(services->consent().formsShown(), required ? 1 : 0);
        auto* form = engine.FindObjectOfType<ConsentFormStage>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Showing(), required);
        EXPECT_EQ(LinesWith("Admob first init open inter_splash success"), inits + (required ? 0 : 1))
            << "no advert is requested before consent";
        EXPECT_TRUE(Router().InitDone()) << "the boot goes on behind the form";
        auto* settings = UIManager::Instance->GetUI<UISetting>();
        if (!required) {
            UIManager::Instance->ShowPopup<UISetting>(false);
            Seconds(0.5f);
            EXPECT_FALSE(settings->btnPrivacy->interactable) << "no privacy options in this region";
            // The rest answers the form, which this region never shows.
            continue;
        }
        // The answer is what releases the adverts: the count rises only after this call.
        form->OnConsent();
        Seconds(1.0f);
        EXPECT_EQ(LinesWith("Admob first init open inter_splash success"), inits + 1);
        const auto events = EventNames();
        for (const char* name : {"ump_loadshow", "ump_loadshow_success", "ump_status_OBTAINED"})
            EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;
    }
}

TEST_F(BootTest, AConsentErrorGoesOnWithTheBootWithoutAdverts) {
    tf::ServicesConfig config;
    config.consent.required = true;
    // The consent request itself fails, so no form can be shown although one is required. This
    // error is reported as the unknown kind, in the flag and in the event.
    config.consent.error = "internal";
    StandInPopup<UIGarage>* garage = nullptr;
    Boot(
        config, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); }, false, true);
    Seconds(0.1f);
    AdsController::Instance->logDebug = true;
    // Without adverts the bar waits its full time.
    Seconds(Loading().maxTimeLoad + 1.0f);
    EXPECT_EQ(garage->shown, 1);
    EXPECT_EQ(services->consent().formsShown(), 0);
    EXPECT_EQ(LinesWith("Admob first init open inter_splash success"), 0);
    EXPECT_TRUE(UMP::Instance->HasUnknownError);
    const auto events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "ump_update_error_UNKNOWN"), events.end());
}

TEST_F(BootTest, TheConsentAnswerIsKeptAcrossStartsAndChangedFromTheSettings) {
    tf::ServicesConfig config;
    config.consent.required = true;
    Boot(config);
    Seconds(4.0f);
    auto* form = engine.FindObjectOfType<ConsentFormStage>();
    ASSERT_TRUE(form && form->Showing());
    form->OnManageOptions();
    // Switches on a single purpose. The stored text has one digit for each of five purposes, so
    // this gives 10000, and accepting all later gives 11111.
    form->Toggle(tf::ConsentPurpose::StoreAccess);
    form->OnConfirmChoices();
    Seconds(0.5f);
    EXPECT_EQ(engine.prefs().GetString(tf::LocalConsent::ChoicesKey), "10000");

    // A restart on the same engine keeps its preferences, where the answer is stored, although the
    // saves here are only in memory.
    engine.scenes().UnloadAll();
    services.reset();
    Boot(config);
    Seconds(4.0f);
    EXPECT_EQ(services->consent().formsShown(), 0) << "answered at the last start";
    EXPECT_EQ(services->consent().Status(), tf::ConsentStatus::Obtained);
    // The old form was destroyed with its scene, so the pointer has to be fetched again.
    form = engine.FindObjectOfType<ConsentFormStage>();

    UIManager::Instance->ShowPopup<UISetting>(false);
    Seconds(0.5f);
    tf::Button* privacy = UIManager::Instance->GetUI<UISetting>()->btnPrivacy;
    ASSERT_TRUE(privacy->interactable);
    privacy->Press();
    Seconds(1.0f);
    ASSERT_TRUE(form->Showing());
    // Opened from the settings, the form starts on its options page, not on the first question,
    // and shows the stored choices.
    EXPECT_TRUE(form->OnOptionsPage());
    EXPECT_TRUE(form->ShownChoices().Allows(tf::ConsentPurpose::StoreAccess)) << "opens on the kept answer";
    EXPECT_FALSE(form->ShownChoices().Allows(tf::ConsentPurpose::PersonalisedAds));
    form->OnAcceptAll();
    Seconds(0.5f);
    EXPECT_EQ(engine.prefs().GetString(tf::LocalConsent::ChoicesKey), "11111");
    const auto events = EventNames();
    for (const char* name : {"ump_option_show", "ump_option_show_success"})
        EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;
}

TEST_F(BootTest, SceneSwitchesRunOneAtATime) {
    StandInPopup<UIGarage>* garage = nullptr;
    Boot({}, [&](tf::Engine& e) { AddPopup(e, garage, "Garage"); });
    Seconds(5.0f);
    ASSERT_EQ(garageLoads, 1);
    // All three calls come before the next frame. The first starts a switch, and the other two are
    // dropped, not queued: StartLevel would otherwise have put the race scene in the garage's
    // place.
    Router().PrepareGarage();
    Router().PrepareGarage();
    Router().StartLevel({});
    EXPECT_TRUE(Loading().gameObject().activeSelf()) << "the loading screen covers the switch";
    Seconds(4.0f);
    EXPECT_EQ(garageLoads, 2) << "one switch for the calls made while it ran";
    // The main scene stays loaded beside the garage, which makes two.
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
    EXPECT_EQ(garage->shown, 2);
    EXPECT_FALSE(Router().switching());
}

TEST_F(BootTest, SceneSwapToAnUnknownSceneReportsFailure) {
    Boot();
    Seconds(5.0f);
    // Stays empty until the callback runs, which tells a callback that never came from one that
    // reported false.
    std::optional<bool> reported;
    SceneHelper::LoadScene("9_NoSuchScene", [&](bool ok) { reported = ok; });
    Seconds(2.0f);
    ASSERT_TRUE(reported.has_value());
    EXPECT_FALSE(*reported);
}

TEST_F(BootTest, TheSavedGraphicsQualityHoldsFromTheNextStart) {
    Boot({}, {}, true);
    Seconds(0.5f);
    EXPECT_EQ(engine.app().qualityLevel, 2) << "a new player's High";
    // The stored value and the engine's level are numbered differently: a stored 1 becomes level
    // 0.
    DataManager::Instance->player().quality = 1; // Low, as the settings store it
    DataManager::Instance->Save();
    engine.scenes().UnloadAll();
    services.reset();
    // Both boots share the engine, so the level is put back to High; the 0 below can then only
    // come from the second boot reading the save.
    engine.app().qualityLevel = 2;
    Boot({}, {}, true);
    Seconds(0.5f);
    EXPECT_EQ(engine.app().qualityLevel, 0);
}

TEST_F(BootTest, GoldWonIsClearedWhenACounterFinishes) {
    Boot();
    Seconds(0.2f);
    // A reference into the wallet, so the last check sees the value as the boot's listener left it
    // and not a copy.
    float& won = DataManager::Instance->wallet().goldWinLevel;
    won = 450;
    ScoreText::OnEmitComplete.Raise();
    EXPECT_EQ(won, 0);
}

TEST_F(BootTest, TipsRotateEveryTwoAndAHalfSecondsAndWrap) {
    Boot();
    Seconds(5.0f);
    UIInit::Instance->LoadingAds(true); // the boot is over: the screen now covers an advert wait
    UILoading& loading = Loading();
    // Known tips and a zeroed timer make the steps below exact, and three tips are enough to reach
    // the wrap.
    loading.lstTip = {"a", "b", "c"};
    loading.currentTip = 0;
    loading.currentTime = 0;
    // The sums are 2.4, 2.6, 5.1 and 7.6 s, each 0.1 s away from a change at 2.5, 5 or 7.5 s, so
    // rounding to whole frames cannot move a check to the wrong side. The last step wraps from tip
    // 2 to tip 0.
    const std::vector<std::pair<float, int>> steps{{2.4f, 0}, {0.2f, 1}, {2.5f, 2}, {2.5f, 0}};
    for (const auto& [seconds, tip] : steps) {
        Seconds(seconds);
        EXPECT_EQ(loading.currentTip, tip);
    }
    EXPECT_TRUE(log.Contains("currentTip 2"));
}

} // namespace
} // namespace Pellam::test
