// The advert buttons and the interstitial loader against the local network: the wait for a
// loading interstitial and its give-up time, the countdown popup, the level-start rule, and reward
// buttons with and without a video ready. Every wait is frame time.
#include "AdsWorld.h"
#include "ads/ButtonInter.h"
#include "ads/ButtonReward.h"
#include "ads/LoadingInter.h"
#include "screens/adverts/AdvertLayouts.h"
#include "screens/adverts/UILoadingAds.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// An advert world with an interstitial loader whose countdown popup is replaced by a counter, so a
// test can tell whether a wait was covered without building any screen.
struct LoaderWorld : AdsWorld {
    LoadingInter* loader = nullptr;
    int countdowns = 0;
    explicit LoaderWorld(tf::AdsStandInConfig config) : AdsWorld(std::move(config)) {
        loader = &engine.CreateObject("LoadingInter").AddComponent<LoadingInter>();
        loader->showCountdown = [this] { ++countdowns; };
        // Without this head start a press could be held back by pacing, and the tests would see
        // that refusal instead of the loader's wait.
        Seconds(1.5f); // past the first pacing check
    }
};

TEST(AdButtonsTest, AnInterstitialLoadingAfterThePressIsShownWhenItLoadsAndTheGiveUpIsCancelled) {
    tf::AdsStandInConfig config;
    config.loadSeconds.by = {{"interstitial", 2.0f}};
    LoaderWorld world(config);
    int followUps = 0;
    world.loader->ShowInter("Level_Complete", [&] { ++followUps; });
    EXPECT_EQ(world.countdowns, 1) << "the wait is covered";
    // The 2 s load is checked from both sides: nothing at 1.9 s after the press, the advert up at
    // 2.1 s.
    world.Seconds(1.9f);
    EXPECT_FALSE(world.ads->isShowingAds);
    world.Seconds(0.2f);
    EXPECT_TRUE(world.ads->isShowingAds) << "shown as soon as it loads";
    EXPECT_EQ(world.ads->currentPlacement, "Level_Complete");
    world.Seconds(5.5f); // the house advert's countdown, then it closes itself (no stage)
    // Exactly one: 0 would mean the close lost the follow-up, 2 that the give-up timer ran it as
    // well.
    EXPECT_EQ(followUps, 1);
    world.Seconds(6.0f); // past the 6 s give-up: cancelled, nothing runs twice
    EXPECT_EQ(followUps, 1);
}

TEST(AdButtonsTest, TheWaitGivesUpAfterTheRemoteTimeAndALateLoadShowsNothing) {
    tf::AdsStandInConfig config;
    config.loadSeconds.by = {{"interstitial", 30.0f}};
    LoaderWorld world(config);
    // Set after the world is built but before the press, so the wait must take the value in force
    // when it begins.
    world.player().remoteConfig.TimeLoadInter = 4;
    int followUps = 0;
    world.loader->ShowInter("Level_Fail", [&] { ++followUps; });
    world.Seconds(3.9f);
    EXPECT_EQ(followUps, 0);
    world.Seconds(0.2f);
    EXPECT_EQ(followUps, 1) << "given up: the follow-up runs without an advert";
    EXPECT_FALSE(world.ads->isShowingAds);
    // This ends 35.1 s after the press. A reload begun at the 4 s give-up fills at about 34 s, so
    // the advert is ready by then and must stay unshown.
    world.Seconds(31.0f); // the reload after the give-up finally fills: nobody asked for it any more
    EXPECT_TRUE(world.ads->IsInterReady());
    EXPECT_FALSE(world.ads->isShowingAds);
    EXPECT_EQ(followUps, 1);
}

TEST(AdButtonsTest, EveryInterstitialIdFailingServesTheWaitAtOnce) {
    tf::AdsStandInConfig config;
    config.fail = {{"interstitial", "no-fill"}};
    // The fallback time also applies to failing loads: two ids take 1 s in all, far below the 6 s
    // give-up, so a follow-up within 1.2 s can only come from the failures.
    config.loadSeconds.fallback = 0.5f;
    LoaderWorld world(config);
    int followUps = 0;
    world.loader->ShowInter("Level_Fail", [&] { ++followUps; });
    world.Seconds(1.2f); // two ids, half a second each
    EXPECT_EQ(followUps, 1);
}

// Each case presses a button once and checks which way it goes: straight to the action, or through
// the loader with a countdown first.
TEST(AdButtonsTest, WithoutTheRemoteSwitchOrWithTheLevelStartRuleTheActionRunsAtOnce) {
    struct Case {
        const char* name;
        bool useAdmobInter, startLevel, interStartLevel;
        int fromLevel; // no level is unlocked in this world
        bool waits;
    };
    // With no level unlocked, a threshold of 0 is met and one of 100 is not. The last row keeps
    // the 100 but is not a start-level button, so the threshold must not matter.
    const std::vector<Case> cases = {
        {"UseAdmobInter off", false, false, false, 0, false},
        {"start level, rule off", true, true, false, 0, false},
        {"start level, enough unlocked", true, true, true, 0, true},
        {"start level, too few unlocked", true, true, true, 100, false},
        {"not a start-level button", true, false, false, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, as the countdown count and the pacing would carry over.
        LoaderWorld world({});
        world.player().remoteConfig.UseAdmobInter = c.useAdmobInter;
        // The start-level rule is read from the data service's own remote config, the interstitial
        // switch above from the player's.
        world.data->remoteConfig.InterStartLevel = c.interStartLevel;
        world.data->remoteConfig.InterStartFromLevel = c.fromLevel;
        auto& button = world.engine.CreateObject("BtnPlay");
        button.AddComponent<tf::RectTransform>();
        button.AddComponent<tf::Button>();
        auto& inter = button.AddComponent<ButtonInter>();
        inter.startLevel = c.startLevel;
        int actions = 0;
        inter.OnInterSuccess.Add([&] { ++actions; });
        world.Frame();
        inter.ShowInter();
        EXPECT_EQ(actions, c.waits ? 0 : 1);
        EXPECT_EQ(world.countdowns, c.waits ? 1 : 0);
        if (c.waits) {
            // The placement is the name of the button's object.
            EXPECT_EQ(world.loader->CurrentPlacement, "BtnPlay");
            // Long enough for the 1 s load and the advert's 5 s countdown; the action runs only
            // after the close.
            world.Seconds(7.0f);
            EXPECT_EQ(actions, 1);
        }
    }
}

TEST(AdButtonsTest, CountdownPopupShowsWholeSecondsLeftAndStopsAtZero) {
    AdsWorld world;
    world.player().remoteConfig.TimeLoadInter = 3;
    auto& canvas = world.engine.CreateObject("Canvas");
    canvas.AddComponent<tf::Canvas>();
    UILoadingAds& popup = BuildLoadingAds(canvas);
    popup.gameObject().SetActive(true);
    world.Frame();
    // One frame has already been taken from the 3 s, and what is left is rounded down, so the
    // popup starts at 2 and not 3.
    EXPECT_EQ(popup.txtTime->text, "2");
    world.Seconds(1.0f);
    EXPECT_EQ(popup.txtTime->text, "1");
    // The fill is the exact fraction left, about 0.66 here, while the text moves in whole seconds.
    EXPECT_NEAR(popup.imgFill->fillAmount, (3.0f - 1.0f - AdsWorld::kFrame) / 3.0f, 0.02f);
    // 3.5 s have now passed of a 3 s wait, so the time must stop at zero and not go negative.
    world.Seconds(2.5f);
    EXPECT_EQ(popup.currentTime, 0);
    EXPECT_EQ(popup.txtTime->text, "0");
}

// Makes a reward button that counts its rewards. The handler holds `rewards` by reference, so the
// counter must live as long as the button can still pay out.
ButtonReward& RewardButton(AdsWorld& world, const char* name, ADTYPE type, int& rewards) {
    auto& object = world.engine.CreateObject(name);
    object.AddComponent<tf::RectTransform>();
    object.AddComponent<tf::Button>();
    auto& button = object.AddComponent<ButtonReward>();
    button.adType = type;
    button.OnRewardSuccess.Add([&rewards] { ++rewards; });
    return button;
}

TEST(AdButtonsTest, TwoRewardButtonsOnOneScreenEachGetOnlyTheirOwnReward) {
    AdsWorld world;
    world.ads->LoadAdmobReward();
    int revives = 0, coins = 0;
    ButtonReward& revive = RewardButton(world, "BtnRevive", ADTYPE::REVIVE, revives);
    // Never pressed, yet it hears the same controller: its counter would rise if a button took any
    // finished video for its own.
    RewardButton(world, "BtnCoins", ADTYPE::FREE_COIN, coins);
    // Lets the video requested above finish its 1 s load, so the press finds one ready.
    world.Seconds(1.2f);
    revive.ShowReward();
    world.Seconds(11.0f); // the rewarded countdown, then it closes itself, rewarded
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(coins, 0);
}

TEST(AdButtonsTest, APressWithoutAVideoShowsTheFirstOneThatLoadsOnce) {
    tf::AdsStandInConfig config;
    config.loadSeconds.by = {{"rewarded", 2.0f}};
    AdsWorld world(config);
    int rewards = 0;
    ButtonReward& button = RewardButton(world, "BtnX3", ADTYPE::COMPLETE_X3, rewards);
    auto& loading = world.engine.CreateObject("Loading");
    button.Loading = &loading;
    world.Frame();
    button.ShowReward();
    EXPECT_TRUE(button.rewardLoading);
    EXPECT_TRUE(loading.activeSelf()) << "the button shows it is waiting";
    world.Seconds(2.1f);
    EXPECT_TRUE(world.ads->isShowingAds);
    EXPECT_FALSE(loading.activeSelf());
    // The video takes 10 s and the preload after it 2 s, so the next video arrives inside this
    // span with no press waiting for it.
    world.Seconds(13.0f); // watched; the preload after it loads and starts nothing
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(world.ads->isShowingAds);
}

TEST(AdButtonsTest, ARewardButtonWithNoVideoToBeHadSaysSo) {
    for (const bool allFail : {true, false}) {
        SCOPED_TRACE(allFail ? "every id fails" : "nothing loads in time");
        tf::AdsStandInConfig config;
        if (allFail)
            config.fail = {{"rewarded", "no-fill"}};
        else
            config.loadSeconds.by = {{"rewarded", 60.0f}};
        // Used for rewarded loads only in the failing case; the other case has its own 60 s entry.
        config.loadSeconds.fallback = 0.5f;
        AdsWorld world(config);
        int rewards = 0, notReady = 0;
        world.ads->OnRewardNotReady.Add([&] { ++notReady; });
        ButtonReward& button = RewardButton(world, "BtnRevive", ADTYPE::REVIVE, rewards);
        world.Frame();
        button.ShowReward();
        // The failing ids are through within 1.2 s. The slow load needs the wait itself to run
        // out, so the check comes at 6.1 s, long before the 60 s load could fill.
        world.Seconds(allFail ? 1.2f : 6.1f);
        EXPECT_EQ(notReady, 1) << "the game's toast: Video not available. Please try again later";
        EXPECT_FALSE(button.rewardLoading);
        EXPECT_EQ(rewards, 0);
    }
}

} // namespace
} // namespace Pellam::test
