// The fail, time-up and pause screens over a race controller: which choices each fail reason
// shows and when, what continue, replay and home do, and that only a time-up reward revives.
#include "ScreenHarness.h"
#include "race/LevelController.h"
#include "race/screen/UIIngame.h"
#include "render/PropertyAnimator.h"
#include "screens/result/ButtonReveal.h"
#include "screens/result/UIComplete.h"
#include "screens/result/UIFail.h"
#include "screens/result/UIPause.h"
#include "screens/result/UITimeUp.h"
#include "boot/RouteController.h"
#include "boot/UILoading.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Pellam {
class UIGarage;
}

namespace Pellam::test {
namespace {

constexpr float kShown = 0.3f; // an entry slide and a little more

class RaceEndScreensTest : public ScreenHarness {
protected:
    LevelController& race = engine.CreateObject("Race").AddComponent<LevelController>();
    RouteController& router = engine.CreateObject("Router").AddComponent<RouteController>();

    // No frame runs between the creation of the router and this body, so it is disabled before a
    // frame can start it.
    RaceEndScreensTest() {
        router.SetEnabled(false); // no boot: it only switches scenes on request
        UIManager::Instance->navigator = &router;
        race._player = &player();
        AddStandIn<UIGarage>("Garage");
        player().currentLevel = 3;
    }
    // Returns kShown after opening, so waits in the tests count from 0.3 s into the screen.
    template <typename T> void Show() {
        UIManager::Instance->ShowPopup<T>();
        Seconds(kShown);
    }
    /// The race stopped by a time-up with a revive left, as the controller leaves it.
    void TimeUp() {
        // Goes first, so that the reset cannot undo the state set below.
        race.ResetRace();
        race.isStart = true;
        // The clock counts up: a race out of time stands at the limit, and extra time is taken off
        // it.
        race.timeLevel = player().remoteConfig.TimeUpValue;
        race.isPause = true;
        race.failType = FAIL_TYPE::TIME_UP;
    }
    // False for a button that is not shown. A shown one must carry a PropertyAnimator, since the
    // pointer is used unchecked.
    bool Pulsing(const char* name) {
        tf::SceneObject* button = Find(name);
        return button && button->GetComponent<tf::PropertyAnimator>()->isPlaying();
    }
};

struct FailCase {
    const char* name;
    FAIL_TYPE failType;
    // True when the crash buttons are shown; the time-up buttons are then hidden, and the other
    // way round.
    bool crashChoices;
};

void PrintTo(const FailCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the fail reason as a parameter here and not in the shared fixture, so the plain tests there
// run once each.
class FailScreenTest : public RaceEndScreensTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailScreenTest, ShowsTheChoicesOfTheFailReason) {
    const FailCase& c = GetParam();
    race.failType = c.failType;
    Show<UIFail>();
    UIFail& screen = *UIManager::Instance->GetUI<UIFail>();
    EXPECT_EQ(screen.CrashButton->activeSelf(), c.crashChoices);
    EXPECT_EQ(screen.TimeUpButton->activeSelf(), !c.crashChoices);
    // The first name in the list, so no other event may be logged ahead of the failure.
    EXPECT_EQ(analytics.names.front(), "Level_all_fail");
    for (const tf::Text* text : {screen.txtLevel, screen.txtTime, screen.txtTotal, screen.txtFlip})
        EXPECT_EQ(text->text, "0");
    if (!c.crashChoices) {
        EXPECT_EQ(Find("BtnContinue"), nullptr);
        EXPECT_NE(Find("BtnReplay"), nullptr) << "no reveal after a time-up";
        return;
    }
    EXPECT_NE(Find("BtnContinue"), nullptr);
    EXPECT_EQ(Find("BtnReplay"), nullptr);
    // Show has already used up kShown of this delay; the 0.05 s puts the check just past the start
    // of the pulse.
    Seconds(kRevealPulseAfter - kShown + 0.05f);
    EXPECT_TRUE(Pulsing("BtnContinue"));
    EXPECT_EQ(Find("BtnReplay"), nullptr);
    // This delay follows the pulse delay, and the two add up to the 3.5 s named below.
    Seconds(kRevealReplayAfter);
    EXPECT_NE(Find("BtnReplay"), nullptr) << "3.5 s after the screen";
}

// The name generator makes a failing reason readable in the test name; GoogleTest requires these
// names to be unique.
INSTANTIATE_TEST_SUITE_P(Reasons, FailScreenTest,
                         ::testing::Values(FailCase{"Crash", FAIL_TYPE::CRASH, true},
                                           FailCase{"TimeUp", FAIL_TYPE::TIME_UP, false}),
                         [](const ::testing::TestParamInfo<FailCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RaceEndScreensTest, FailContinueRevivesAndReplayGoesToTheGarage) {
    race.ResetRace();
    race.isStart = true;
    race.Crash();
    Show<UIFail>();
    Tap("BtnContinue"); // no advert service: revived at once
    EXPECT_FALSE(race.isFail);
    EXPECT_TRUE(analytics.Sent("Level_all_revive"));
    Seconds(kShown);
    EXPECT_NE(Find("UIIngame"), nullptr);

    // Crashes the revived race again, so replay is tried on a run that has already used a revive.
    race.Crash();
    Show<UIFail>();
    // On top of kShown, this passes the 3.5 s at which replay appears.
    Seconds(3.5f);
    Tap("BtnReplay");
    Seconds(0.5f);
    EXPECT_NE(Find("Garage"), nullptr);
    EXPECT_TRUE(analytics.Sent("Level_all_restart"));
    EXPECT_TRUE(analytics.Sent("ClickButton"));
}

TEST_F(RaceEndScreensTest, TimeUpOffersTheExtraTimeAndOnlyItsRewardRevives) {
    FakeAdverts adverts;
    player().remoteConfig.TimeUpExtra = 45;
    TimeUp();
    Show<UITimeUp>();
    UITimeUp& screen = *UIManager::Instance->GetUI<UITimeUp>();
    EXPECT_EQ(screen.txtTime->text, "+45");
    EXPECT_EQ(Find("BtnReplay"), nullptr);
    Seconds(3.5f);
    EXPECT_TRUE(Pulsing("BtnContinue"));
    EXPECT_NE(Find("BtnReplay"), nullptr);

    // Read while the race is still paused, so the later difference is the extra time and not time
    // raced.
    const float clock = race.timeLevel;
    Tap("BtnContinue");
    EXPECT_EQ(adverts.asked, std::vector<ADTYPE>{ADTYPE::TIME_UP});
    EXPECT_TRUE(race.isPause) << "nothing before the video was watched";
    // Rewards of different kinds arrive through the same event, so the screen has to check the
    // kind as well as the success flag.
    for (ADTYPE other : {ADTYPE::COMPLETE_X3, ADTYPE::REVIVE, ADTYPE::LUCKY_BOX})
        adverts.Watched(other);
    EXPECT_TRUE(race.isPause) << "a reward of another kind does not revive";
    adverts.ClosedEarly(ADTYPE::TIME_UP);
    EXPECT_TRUE(race.isPause) << "a video closed before its end does not revive";
    EXPECT_FALSE(analytics.Sent("Level_all_revive"));

    adverts.Watched(ADTYPE::TIME_UP);
    EXPECT_FALSE(race.isPause);
    // A clock at 100 would go back to 55. The 0.1 s tolerance leaves room for about six frames of
    // 1/60 s.
    EXPECT_NEAR(race.timeLevel, clock - 45, 0.1f) << "45 s more (the race runs on a frame)";
    EXPECT_TRUE(analytics.Sent("Level_all_revive"));
}

TEST_F(RaceEndScreensTest, FailContinueWaitsForTheReviveVideo) {
    FakeAdverts adverts;
    race.ResetRace();
    race.isStart = true;
    race.Crash();
    Show<UIFail>();
    Tap("BtnContinue");
    EXPECT_EQ(adverts.asked, std::vector<ADTYPE>{ADTYPE::REVIVE});
    adverts.Watched(ADTYPE::TIME_UP);
    EXPECT_TRUE(race.isFail) << "another kind of reward";
    adverts.ClosedEarly(ADTYPE::REVIVE);
    EXPECT_TRUE(race.isFail) << "a video closed before its end";
    // No frame runs before the check, so the revive has to happen inside the reward event itself.
    adverts.Watched(ADTYPE::REVIVE);
    EXPECT_FALSE(race.isFail);
}

TEST_F(RaceEndScreensTest, TimeUpReplayGoesToTheGarage) {
    TimeUp();
    Show<UITimeUp>();
    Seconds(3.5f);
    Tap("BtnReplay");
    Seconds(0.5f);
    EXPECT_NE(Find("Garage"), nullptr);
    EXPECT_TRUE(analytics.Sent("Level_all_restart"));
}

TEST_F(RaceEndScreensTest, PauseContinuesUnderTheRaceScreenOrGoesHome) {
    race.ResetRace();
    race.isStart = true;
    race.PauseGame(true);
    Show<UIPause>();
    Tap("BtnContinue");
    Seconds(kShown);
    EXPECT_FALSE(race.isPause);
    EXPECT_NE(Find("UIIngame"), nullptr);
    EXPECT_EQ(Find("UIPause"), nullptr);

    race.PauseGame(true);
    Show<UIPause>();
    Tap("BtnHome");
    Seconds(0.5f);
    EXPECT_NE(Find("Garage"), nullptr);
    // The list covers the whole test, so continuing from the first pause must not send an event
    // either.
    EXPECT_TRUE(analytics.names.empty()) << "the race is abandoned without a log";
}

TEST_F(RaceEndScreensTest, TheRaceScreenComesBackInPlaceAfterThePause) {
    race.ResetRace();
    race.isStart = true;
    UIManager::Instance->ShowPopup<UIIngame>();
    Seconds(kShown);
    tf::SceneObject& ingame = *Find("UIIngame");
    // Both references are used again after the pause, so the race screen has to remain the same
    // object throughout.
    const tf::RectTransform& rect = *ingame.GetComponent<tf::RectTransform>();
    race.PauseGame(true);
    Show<UIPause>();
    Tap("BtnContinue");
    // 30 frames are half a second, longer than the 0.3 s that covers an entry slide, so a slide
    // would show up in some frame.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0)) << "frame " << frame << ": it slides";
        Frame();
    }
    EXPECT_TRUE(ingame.activeSelf());
}

TEST_F(RaceEndScreensTest, TheLoadingScreenCoversTheResultAtOnce) {
    Show<UIComplete>();
    UIManager::Instance->ShowPopup<UILoading>();
    // One frame only: a screen that fades in would still be below full alpha here.
    Frame();
    const UILoading& loading = *UIManager::Instance->GetUI<UILoading>();
    ASSERT_NE(loading.canvasGroup, nullptr);
    EXPECT_EQ(loading.canvasGroup->alpha, 1.0f) << "no result panel seen through the loading";
}

TEST_F(RaceEndScreensTest, RetryOnThePauseAndFailScreensStartsTheLevelAgainAtOnce) {
    const struct {
        const char* name;
        std::function<void()> show;
    } screens[] = {{"pause",
                    [this] {
                        race.ResetRace();
                        race.isStart = true;
                        race.PauseGame(true);
                        Show<UIPause>();
                    }},
                   {"crash", [this] {
                        race.failType = FAIL_TYPE::CRASH;
                        Show<UIFail>();
                    }}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        // Cleared so that the restart event of the pause round cannot pass for the one of the
        // crash round.
        analytics.names.clear();
        screen.show();
        Tap("BtnRetry"); // at once, before any reveal
        EXPECT_TRUE(analytics.Sent("Level_all_restart"));
        EXPECT_NE(Find("UILoading"), nullptr) << "the race is loading again";
        EXPECT_EQ(Find("Garage"), nullptr) << "not by way of the garage";
        // Takes the loading screen away before the next round opens its own screen and taps it.
        UIManager::Instance->HidePopup<UILoading>();
        Seconds(3);
    }
}

} // namespace
} // namespace Pellam::test
