// The buttons that start a level (the level select's tiles, the unlock offer's DRIVE) go through
// the interstitial loader with the level-start rule: with the remote InterStartLevel off, or too
// few levels unlocked, the level starts at once; with it on an interstitial comes first and the
// level starts when it closes. Either way the level is asked for exactly once.
#include "ads/AdsController.h"
#include "ads/LoadingInter.h"
#include "result/ScreenHarness.h"
#include "screens/garage/UIClaimCar.h"
#include "screens/menu/UILevel.h"
#include "services/LocalAdService.h"
#include "ui/Button.h"
#include "ui_kit/Navigator.h"

namespace Pellam::test {
namespace {

struct CountingNavigator final : Navigator {
    int starts = 0;
    void StartLevel(const RaceRequest&) override { ++starts; }
    void PrepareGarage() override {}
};

struct Case {
    const char* name;
    bool interStartLevel;
    int fromLevel; ///< one level is unlocked
    bool advertFirst;
};
constexpr Case kCases[] = {{"switch off", false, 1, false},
                           {"switch on, too few levels unlocked", true, 2, false},
                           {"switch on", true, 1, true}};

class LevelStartInterTest : public ScreenHarness {
protected:
    tf::LocalAdService network{engine.mainThread(), {{}, {}, &engine.app()}};
    AdsController* ads = nullptr;
    CountingNavigator navigator;

    LevelStartInterTest() {
        engine.AddSystem(network);
        ads = &engine.CreateObject("AdsController").AddComponent<AdsController>();
        ads->SetServices(&network, nullptr);
        engine.CreateObject("LoadingInter").AddComponent<LoadingInter>();
        UIManager::Instance->navigator = &navigator;
        player().remoteConfig.UseAdmobInter = true;
        ads->LoadAdmobInter(true);
        Seconds(1.5f); // loaded, and past the first pacing check
    }
    /// The remote level-start settings as a fetch leaves them (the service's copy and the player's).
    void Rule(const Case& c) {
        for (RemoteConfig* remote : {&data->remoteConfig, &player().remoteConfig}) {
            remote->InterStartLevel = c.interStartLevel;
            remote->InterStartFromLevel = c.fromLevel;
        }
    }
    ~LevelStartInterTest() override {
        UIManager::Instance->navigator = nullptr;
        engine.scenes().UnloadAll();
        engine.RemoveSystem(network);
    }
};

TEST_F(LevelStartInterTest, ALevelTileStartsTheLevelOnceAfterTheInterstitialWhenTheRuleSaysSo) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        navigator.starts = 0;
        Rule(c);
        ASSERT_TRUE(ads->IsInterReady());
        UIManager::Instance->ShowPopup<UILevel>();
        Seconds(0.3f);
        Tap("LevelItem_1");
        EXPECT_EQ(ads->isShowingAds, c.advertFirst);
        EXPECT_EQ(navigator.starts, c.advertFirst ? 0 : 1);
        if (c.advertFirst) {
            EXPECT_EQ(ads->currentPlacement, "LevelItem_1") << "placed by the button's name";
        }
        Seconds(6.0f); // the house advert counts down and closes itself; the next one loads
        EXPECT_FALSE(ads->isShowingAds);
        EXPECT_EQ(navigator.starts, 1) << "the level is asked for once, advert or not";
    }
}

TEST_F(LevelStartInterTest, TheUnlockOffersDriveGoesThroughTheSameRule) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        navigator.starts = 0;
        Rule(c);
        ASSERT_TRUE(ads->IsInterReady());
        UIManager::Instance->ShowPopup<UIClaimCar>();
        Seconds(0.3f);
        UIClaimCar& offer = *UIManager::Instance->GetUI<UIClaimCar>();
        offer.btnDrive->SetActive(true); // as once the offered bike is owned
        Frame();
        Tap("BtnOfferDrive");
        EXPECT_EQ(ads->isShowingAds, c.advertFirst);
        EXPECT_EQ(navigator.starts, c.advertFirst ? 0 : 1);
        Seconds(6.0f);
        EXPECT_EQ(navigator.starts, 1);
    }
}

} // namespace
} // namespace Pellam::test
