// The advert controller against the local network: pacing, remote switches, unit-id fall-through,
// rewarded videos, app-open adverts, muting, the splash and revenue. Every wait is frame time.
#include "AdsWorld.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

TEST(AdsControllerTest, FirstInterstitialAfterOneSecondWithTheDefaults) {
    AdsWorld world;
    world.ads->LoadAdmobInter();
    world.Seconds(0.5f);
    int followUps = 0;
    // Half a second in, the advert is not loaded either, but the logged reason shows that pacing
    // is what refuses.
    world.ads->ShowInter("Level_Fail", [&] { ++followUps; });
    EXPECT_EQ(followUps, 1) << "held back: the follow-up runs at once";
    EXPECT_EQ(world.LinesWith("Time less than duration config"), 1);
    EXPECT_FALSE(world.ads->firstStart) << "the first check is used up even when it fails";

    world.Seconds(0.6f); // loaded after 1 s
    ASSERT_TRUE(world.ads->IsInterReady());
    // Only 0.6 s after the refused attempt: a refusal does not restart the pacing.
    world.ads->ShowInter("Level_Complete", [&] { ++followUps; });
    EXPECT_TRUE(world.ads->isShowingAds);
    EXPECT_EQ(followUps, 1) << "waits for the close";
    // Just past the advert's 5 s countdown, after which it closes itself and runs the follow-up.
    world.Seconds(5.1f);
    EXPECT_EQ(followUps, 2);
    EXPECT_FALSE(world.ads->isShowingAds);
    // The placement stays set after the close.
    EXPECT_EQ(world.ads->currentPlacement, "Level_Complete");
}

// Every refusal must do three things: run the follow-up, log its own reason once and leave game
// time running.
TEST(AdsControllerTest, SwitchesThatHoldInterstitialsBackSayWhy) {
    struct Case {
        const char* name;
        std::function<void(PlayerModel&)> set;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"removed ads", [](PlayerModel& p) { p.removeAds = true; },
         "Game controller not establish or removed ads"},
        {"remote off", [](PlayerModel& p) { p.remoteConfig.ShowInter = false; },
         "Remote config not show interstitial"},
        {"duration", [](PlayerModel& p) { p.remoteConfig.TimeFirstInter = 60; },
         "Time less than duration config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world;
        world.ads->LoadAdmobInter();
        // The advert is loaded and the first pacing time is over before the switch is set, so the
        // switch is the only thing that can hold the show back.
        world.Seconds(1.5f);
        c.set(world.player());
        bool followed = false;
        world.ads->ShowInter("x", [&] { followed = true; });
        EXPECT_TRUE(followed);
        EXPECT_FALSE(world.ads->isShowingAds);
        EXPECT_EQ(world.LinesWith(std::string("[AdsController] ") + c.reason), 1);
        // A refused show must not leave the game stopped, since no close would come to start it
        // again.
        EXPECT_EQ(world.TimeScale(), 1);
    }
}

TEST(AdsControllerTest, TimeAndSoundWhileAnAdvertIsUpAndAfterAShowFailure) {
    for (const bool showFails : {false, true}) {
        SCOPED_TRACE(showFails ? "show fails" : "shown");
        tf::AdsStandInConfig config;
        if (showFails) config.showFail = {"interstitial"};
        AdsWorld world(config);
        world.ads->LoadAdmobInter();
        world.Seconds(1.5f);
        int followUps = 0;
        world.ads->ShowInter("Level_Complete", [&] { ++followUps; });
        // The outcome of the show is checked a frame later, when a failure has been reported too.
        world.Frame();
        if (showFails) {
            EXPECT_EQ(followUps, 1) << "a failed show runs its follow-up";
            EXPECT_FALSE(world.ads->isShowingAds);
            EXPECT_EQ(world.TimeScale(), 1);
            EXPECT_EQ(world.LinesWith("Admob inter show fail, error: "), 1);
            continue;
        }
        EXPECT_EQ(world.TimeScale(), 0);
        // Game time is stopped here, so a fade running on scaled time would never reach 0.
        world.Seconds(0.3f);
        EXPECT_FLOAT_EQ(world.audio.masterVolume(), 0) << "faded out in 0.25 s of unscaled time";
        // The advert closes about 5 s after the show and this wait ends at about 5.1 s, so the 1 s
        // fade back has only begun: the volume is near 0.1, well under the 0.5 checked below.
        world.Seconds(4.8f); // closes after its 5 s countdown
        EXPECT_EQ(followUps, 1);
        EXPECT_EQ(world.TimeScale(), 1);
        EXPECT_LT(world.audio.masterVolume(), 0.5f) << "fades back over 1 s";
        world.Seconds(1.0f);
        EXPECT_FLOAT_EQ(world.audio.masterVolume(), 1);
    }
}

// Ids are tried in list order, 1 s each. The failure event stands for the whole list, not for one
// id, so two failures followed by a load raise only the loaded event.
TEST(AdsControllerTest, ThreeUnitIdsWhereTwoFailAndWhereAllFail) {
    for (const bool allFail : {false, true}) {
        SCOPED_TRACE(allFail ? "all fail" : "two fail");
        tf::AdsStandInConfig config;
        config.fail = {{"inter_a", "no-fill"}, {"inter_b", "network-error"}};
        if (allFail) config.fail.insert({"inter_c", "internal-error"});
        AdsWorld world(config);
        // The spaces around inter_b are deliberate: the network is told to fail the bare id, so
        // the second failure is counted only if the controller trims its ids.
        world.ads->inter_android = {"inter_a", " inter_b ", "inter_c"};
        int failed = 0, loaded = 0;
        world.ads->OnInterFailed.Add([&] { ++failed; });
        world.ads->OnInterLoaded.Add([&] { ++loaded; });
        world.ads->LoadAdmobInter();
        // Three attempts of 1 s end at 3 s, whether the last one loads or fails.
        world.Seconds(3.5f);
        EXPECT_EQ(world.ads->IsInterReady(), !allFail);
        EXPECT_EQ(loaded, allFail ? 0 : 1);
        EXPECT_EQ(failed, allFail ? 1 : 0);
        EXPECT_EQ(world.LinesWith("Admob inter load fail: "), allFail ? 3 : 2);
        // Time enough for three more attempts, so a controller that began the list again by itself
        // would raise the event twice.
        world.Seconds(3.0f);
        EXPECT_EQ(failed, allFail ? 1 : 0) << "given up until the next load with reset";
    }
}

TEST(AdsControllerTest, ALoadStartedWhileAnotherIsOnItsWayReplacesIt) {
    tf::AdsStandInConfig config;
    config.fail = {{"inter_a", "no-fill"}};
    AdsWorld world(config);
    world.ads->inter_android = {"inter_a", "inter_b"};
    int failed = 0, loaded = 0;
    world.ads->OnInterFailed.Add([&] { ++failed; });
    world.ads->OnInterLoaded.Add([&] { ++loaded; });
    world.ads->LoadAdmobInter();
    world.Seconds(0.5f);
    world.ads->LoadAdmobInter(); // as a show that found nothing ready does
    world.Seconds(3.0f);
    EXPECT_EQ(world.LinesWith("Admob inter load fail: "), 1) << "the first request's failure does not count";
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(world.ads->IsInterReady());
}

TEST(AdsControllerTest, RewardNotReadyThenWatchedToTheEnd) {
    AdsWorld world;
    std::vector<std::pair<bool, ADTYPE>> rewards;
    int notReady = 0;
    world.ads->OnRewardComplete.Add([&](bool done, ADTYPE type) { rewards.emplace_back(done, type); });
    world.ads->OnRewardNotReady.Add([&] { ++notReady; });

    // With nothing loaded, the press reports not ready and starts a load, but the video that
    // arrives does not show by itself; it takes a second press.
    world.ads->ShowReward(ADTYPE::REVIVE);
    EXPECT_EQ(world.ads->currentPlacement, "REVIVE");
    EXPECT_EQ(notReady, 1);
    EXPECT_EQ(world.LinesWith("Admob reward load"), 1) << "requests one from the first id";
    EXPECT_TRUE(rewards.empty());

    world.Seconds(1.1f);
    ASSERT_TRUE(world.ads->IsRewardReady());
    // A different type from the first press: the reward must carry the type of the press that
    // showed the video, not of the one that caused the load.
    world.ads->ShowReward(ADTYPE::TIME_UP);
    // The 10 s countdown is checked from both sides, at 9.5 s and at 10.1 s, so a reward paid
    // early would be noticed.
    world.Seconds(9.5f);
    EXPECT_TRUE(rewards.empty()) << "a rewarded video counts down 10 s";
    EXPECT_EQ(world.TimeScale(), 0);
    world.Seconds(0.6f);
    EXPECT_EQ(rewards, (std::vector<std::pair<bool, ADTYPE>>{{true, ADTYPE::TIME_UP}}));
    EXPECT_FALSE(world.ads->isShowingAds);
    EXPECT_EQ(world.TimeScale(), 1);
}

// The recorded events trace the wait for an app-open advert: true when a return to the foreground
// starts it, false when it is over.
TEST(AdsControllerTest, ForegroundReturnAndAppOpenAdverts) {
    AdsWorld world;
    std::vector<bool> loadEvents;
    world.ads->OnAppOpenLoad.Add([&](bool active) { loadEvents.push_back(active); });

    // Before the game has opened: the wait starts, nothing loads.
    world.service->NotifyAppState(tf::AppState::Foreground);
    world.Frame();
    EXPECT_EQ(loadEvents, std::vector<bool>{true});
    EXPECT_FALSE(world.ads->loadOpenAd);
    EXPECT_EQ(world.LinesWith("Admob openads load"), 0);

    // While a rewarded video is up: no app-open advert.
    world.ads->gameLoaded = true;
    world.ads->LoadAdmobReward();
    world.Seconds(1.1f);
    world.ads->ShowReward(ADTYPE::FREE_COIN);
    world.Frame();
    world.service->NotifyAppState(tf::AppState::Foreground);
    world.Frame();
    // Still the single entry from the first return: coming back during a rewarded video must not
    // even start the wait.
    EXPECT_EQ(loadEvents.size(), 1u);
    // Lets the 10 s video close, so that it no longer blocks the next return.
    world.Seconds(10.5f);

    // Afterwards: load, show without stopping time, then the wait is over.
    world.service->NotifyAppState(tf::AppState::Background);
    world.service->NotifyAppState(tf::AppState::Foreground);
    world.Frame();
    EXPECT_EQ(loadEvents, (std::vector<bool>{true, true}));
    EXPECT_TRUE(world.ads->loadOpenAd);
    world.Seconds(1.1f);
    ASSERT_TRUE(world.ads->OpenAdsReady());
    world.ads->ShowAdmobOpenAds();
    world.Frame();
    EXPECT_TRUE(world.ads->isShowingAppOpen);
    EXPECT_EQ(world.TimeScale(), 1) << "app-open adverts do not stop the game";
    world.Seconds(5.1f);
    EXPECT_FALSE(world.ads->isShowingAppOpen);
    // The false arrives only with this last part, after an advert was really shown.
    EXPECT_EQ(loadEvents, (std::vector<bool>{true, true, false}));
}

// Removed adverts hold back the ordinary interstitials, but not the splash.
TEST(AdsControllerTest, SplashShowsEvenWithRemovedAdsAndRunsItsFollowUp) {
    for (const bool showFails : {false, true}) {
        SCOPED_TRACE(showFails ? "show fails" : "shown");
        tf::AdsStandInConfig config;
        if (showFails) config.showFail = {"inter_splash"};
        AdsWorld world(config);
        world.player().removeAds = true;
        int firstAds = 0;
        world.ads->OnFirstAdsLoaded.Add([&] { ++firstAds; });
        world.ads->InitSplashInter();
        // The two adverts load side by side, each in 1 s, and the event comes once for both.
        world.Seconds(1.2f);
        EXPECT_EQ(firstAds, 1) << "the gate advert and the splash are in";
        bool done = false;
        world.ads->ShowInterSplash([&] { done = true; });
        world.Frame();
        // A shown splash stops the game; a failed one must leave it running.
        EXPECT_EQ(world.TimeScale(), showFails ? 1 : 0);
        // Covers the 5 s countdown of a shown splash; after a failed show the follow-up needs no
        // countdown, so the same checks fit both cases.
        world.Seconds(5.1f);
        EXPECT_TRUE(done);
        EXPECT_FALSE(world.ads->isShowingAds);
        EXPECT_EQ(world.TimeScale(), 1);
    }
}

// Revenue is reported when the advert appears, not when it closes: one frame after the show the
// entry is already there.
TEST(AdsControllerTest, RevenueOfEveryImpressionGoesToAttribution) {
    AdsWorld world;
    world.ads->LoadAdmobInter();
    world.Seconds(1.5f);
    // The follow-up is optional and left out here.
    world.ads->ShowInter("Level_Complete");
    world.Frame();
    ASSERT_EQ(world.attribution.revenues.size(), 1u);
    const tf::AdRevenue& revenue = world.attribution.revenues[0];
    EXPECT_EQ(revenue.network, "admob");
    EXPECT_EQ(revenue.mediation, tf::MediationNetwork::GoogleAdMob);
    EXPECT_DOUBLE_EQ(revenue.revenue, 0.008);
    EXPECT_EQ(revenue.currencyCode, "USD");
    EXPECT_TRUE(revenue.extra.empty());
    EXPECT_EQ(world.LinesWith("Admob ad paid 0.008 USD."), 1);
}

TEST(AdsControllerTest, OfflineNothingLoadsAndShowsFallThrough) {
    AdsWorld world;
    world.online = false;
    world.ads->LoadAdmobInter();
    world.ads->LoadAdmobReward();
    // As long as three ids would need online, so a slow load cannot be mistaken for no load.
    world.Seconds(3.5f);
    EXPECT_FALSE(world.ads->IsInterReady());
    EXPECT_FALSE(world.ads->IsRewardReady());
    bool followed = false;
    world.ads->ShowInter("Level_Complete", [&] { followed = true; });
    // The game's next step must not depend on a connection, so the follow-up runs although there
    // is nothing to show.
    EXPECT_TRUE(followed);
    EXPECT_EQ(world.TimeScale(), 1);
}

TEST(AdsControllerTest, WithoutADataServiceTheDefaultsHold) {
    // The second argument leaves the data service out, so there is no player or remote config to
    // read.
    AdsWorld world({}, false);
    EXPECT_EQ(world.ads->CurrentLevel(), 0);
    EXPECT_EQ(world.ads->CurrentMode(), 1);
    EXPECT_FLOAT_EQ(world.ads->DurationBetweenAds(), 5);
    EXPECT_FALSE(world.ads->UseAdmobInter());
    EXPECT_FALSE(world.ads->DisabledAds());
    std::vector<std::string> ids = {"a", "b", "c"};
    // An empty entry keeps the id already in that place, and ids beyond the end of the shorter
    // list are left alone: only b is replaced.
    AdsController::SwapId(ids, {"", "B"});
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "B", "c"}));
}

} // namespace
} // namespace Pellam::test
