// The in-race screen on the main canvas: the clock, touch and key controls, tilt, flips on a real
// bike in the air, the win and fail banners with their hand-over times, and the pause button.
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "boot/MainCanvas.h"
#include "data/DataManager.h"
#include "data/catalogue/LevelModel.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "input/Input.h"
#include "kits/bike/BikeBuilder.h"
#include "kits/bike/BikeRig.h"
#include "kits/track/FinishGoal.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"
#include "race/Level.h"
#include "race/LevelController.h"
#include "race/screen/ControlsHint.h"
#include "race/screen/RaceProgressBar.h"
#include "race/screen/UIIngame.h"
#include "race/screen/VX_UIController.h"
#include "render/PropertyAnimator.h"
#include "support/GameUiWorld.h"
#include "tween/Ease.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"
#include "ui_kit/UIManager.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace Pellam::test {
namespace {

// Hundredths are cut off, not rounded: 59.999 s stays at 00:59:99 instead of turning into a full
// minute. Minutes do not roll over into hours, so 6000.5 s reads 100:00:50.
TEST(IngameClockTest, SplitsMinutesSecondsAndHundredths) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},       {83.456f, "01:23:45"}, {30, "00:30:00"},
                 {59.999f, "00:59:99"}, {600, "10:00:00"},     {6000.5f, "100:00:50"}};
    for (const auto& c : cases)
        EXPECT_EQ(UIIngame::FormatClock(c.seconds), c.text) << c.seconds;
}

// Puts the real main canvas, a player and a race controller into one engine. GameUiWorld is a base
// class because bases are built before members: audio and world below already need its engine. The
// tests drive the screen through injected input and elapsed time, and read the result from the
// screen, the race or the player.
class IngameScreenTest : public ::testing::Test, protected GameUiWorld {
protected:
    // The null device lets audio sources run, so isPlaying can be tested without a sound card.
    tf::AudioSystem audio{engine, tf::MakeNullAudioDevice()};
    tf::PhysicsWorld world{engine};
    DataManager* data = nullptr;
    MainCanvas canvas;
    LevelController* race = nullptr;
    UIIngame* screen = nullptr;

    // The canvas is built before the race controller, and nothing here connects the two: the race
    // has to find the screen by itself. The player is handed over by hand, so the settings a test
    // changes in data are the ones the race reads.
    IngameScreenTest() {
        data = &engine.CreateObject("Data").AddComponent<DataManager>();
        canvas = BuildMainCanvas(engine);
        screen = canvas.ingame;
        race = &engine.CreateObject("Race").AddComponent<LevelController>();
        race->_player = &data->_player;
    }
    // The win banner changes the default overshoot for the whole process. Putting it back keeps
    // one test from altering the animations of the next.
    ~IngameScreenTest() override { tf::SetDefaultOvershoot(tf::kStandardOvershoot); }

    // ResetUI runs as part of showing the popup, as it would for a new race. The 0.3 s let the
    // popup settle before a test looks at it.
    void ShowScreen() {
        UIManager::Instance->ShowPopup<UIIngame>([this] { screen->ResetUI(); });
        Seconds(0.3f);
    }
    // The reset has to come first, since it takes the race back to not started.
    void Start() {
        race->ResetRace();
        race->isStart = true;
    }
    static glm::vec2 Centre(const VX::VX_UIController& control) {
        return glm::vec2(control.transform().position());
    }
    // An injected touch is seen by the controls when a frame runs, so injecting and stepping
    // belong together. Key does the same for the keyboard.
    void Touch(int finger, tf::TouchPhase phase, glm::vec2 at) {
        input.InjectTouch(finger, phase, at);
        Frame();
    }
    void Key(SDL_Scancode key, bool down) {
        input.InjectKey(key, down);
        Frame();
    }
    std::string Clock() const { return screen->txtTime->text; }
};

TEST_F(IngameScreenTest, TheCanvasListsTheScreenAndTheRaceFindsIt) {
    EXPECT_EQ(UIManager::Instance, canvas.manager);
    EXPECT_EQ(UIManager::Instance->GetUI<UIIngame>(), screen);
    EXPECT_EQ(race->levelUI, screen);
    EXPECT_FALSE(screen->gameObject().activeSelf()) << "popups start hidden";
}

TEST_F(IngameScreenTest, TheClockCountsUpWithoutTheTimeLimit) {
    data->_player.currentLevel = 7;
    ShowScreen();
    EXPECT_EQ(Clock(), "00:00:00");
    EXPECT_EQ(screen->txtLevel->text, "Level 7");
    Start();
    Seconds(1.25f);
    // Text, copied time and race time are compared after the same frame, so the screen must not
    // lag behind the race by a step.
    EXPECT_EQ(Clock(), UIIngame::FormatClock(race->timeLevel));
    EXPECT_EQ(screen->timeLevel, race->timeLevel);
    EXPECT_EQ(screen->second, 1);
    EXPECT_FALSE(screen->animTime->enabled());
}

TEST_F(IngameScreenTest, ALevelFileIsNamedByItsFileNotByTheLevelItStandsIn) {
    data->_player.currentLevel = 1;
    // A level name takes the place of the number, which is why "Level 1" does not appear although
    // level 1 is the current one.
    screen->levelName = "step_0.3m_long";
    ShowScreen();
    EXPECT_EQ(screen->txtLevel->text, "step_0.3m_long");
    EXPECT_FALSE(screen->txtLevel->localized()) << "a file's name is not translated";
}

TEST_F(IngameScreenTest, WithTheTimeLimitItCountsDownWarnsAndStopsAtZero) {
    RemoteConfig& remote = data->_player.remoteConfig;
    remote.UseTimeUp = true;
    remote.TimeUpValue = 30;
    ShowScreen();
    Start();
    Frame(3);
    // A few frames after the start slightly less than 30 s are left. The hundredths depend on the
    // frame length, so they are left out of the comparison.
    EXPECT_EQ(Clock().substr(0, 5), "00:29");
    auto* tick = screen->animTime->gameObject().GetComponent<tf::AudioSource>();
    ASSERT_NE(tick, nullptr);

    // Moving the race clock saves waiting: 10.5 s left become 10.1 s after the next 0.4 s, still
    // without a warning, and 9.9 s after another 0.2 s.
    race->timeLevel = 19.5f; // 10.5 s left
    Seconds(0.4f);
    EXPECT_FALSE(screen->animTime->enabled());
    EXPECT_FALSE(tick->isPlaying());
    Seconds(0.2f); // below 10 s
    EXPECT_TRUE(screen->animTime->enabled());
    EXPECT_TRUE(screen->animTime->isPlaying());
    EXPECT_TRUE(tick->isPlaying());

    // 12 s are left again. The warning follows the present time and is not latched, so both the
    // animation and the ticking stop.
    race->timeLevel = 18; // a revive gives time back
    Frame(2);
    EXPECT_FALSE(screen->animTime->enabled());
    EXPECT_FALSE(tick->isPlaying());

    // Half a second is left and a whole one passes. The step that reaches the limit may go
    // slightly past it, and the display must still end on zero and not on a negative time.
    race->timeLevel = 29.5f;
    Seconds(1.0f); // the limit passes and the race stops
    EXPECT_FALSE(race->IsPlay());
    EXPECT_EQ(Clock(), "00:00:00");
}

TEST_F(IngameScreenTest, ATouchHoldsAControlUntilTheFingerLiftsOrSlidesOff) {
    ShowScreen();
    VX::VX_UIController& throttle = *screen->SpeedUpButton;
    // 400 units above its centre is well outside the button.
    const glm::vec2 on = Centre(throttle), off = on + glm::vec2(0, 400);
    Touch(0, tf::TouchPhase::Began, on);
    EXPECT_TRUE(throttle.pressing);
    EXPECT_TRUE(screen->IsSpeedUpPressed());
    Touch(0, tf::TouchPhase::Moved, off);
    EXPECT_FALSE(screen->IsSpeedUpPressed()) << "slid off";
    // The control still follows the same finger after it slid off, so coming back needs no new
    // touch.
    Touch(0, tf::TouchPhase::Moved, on);
    EXPECT_TRUE(screen->IsSpeedUpPressed()) << "slid back on";

    // A second finger has its own number, so the two controls are held and released independently
    // of each other.
    Touch(1, tf::TouchPhase::Began, Centre(*screen->RotateLeftButton)); // the other thumb
    EXPECT_TRUE(screen->IsRotateCCWPressed());
    EXPECT_TRUE(screen->IsSpeedUpPressed());
    Touch(0, tf::TouchPhase::Ended, on);
    EXPECT_FALSE(screen->IsSpeedUpPressed());
    EXPECT_TRUE(screen->IsRotateCCWPressed());
    // Finger 1 is still down at this point. The control must let go when it is hidden, because it
    // gets no release of its own.
    screen->ControlGroup->SetActive(false);
    EXPECT_FALSE(screen->RotateLeftButton->pressing) << "a hidden control lets go";
}

TEST_F(IngameScreenTest, KeysPressTheSameControlsAndShowThem) {
    ShowScreen();
    // Each row ties a key to the question the bike asks and to the button that should light up,
    // through pointers to members, so one loop covers the four controls.
    const struct {
        SDL_Scancode key;
        bool (UIIngame::*query)();
        VX::VX_UIController* UIIngame::*control;
    } cases[] = {{SDL_SCANCODE_UP, &UIIngame::IsSpeedUpPressed, &UIIngame::SpeedUpButton},
                 {SDL_SCANCODE_S, &UIIngame::IsBrakePressed, &UIIngame::BrakeButton},
                 {SDL_SCANCODE_RIGHT, &UIIngame::IsRotateCWPressed, &UIIngame::RotateRightButton},
                 {SDL_SCANCODE_A, &UIIngame::IsRotateCCWPressed, &UIIngame::RotateLeftButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        // The held look is a higher alpha. The idle value is read first because it must come back
        // exactly, or repeated presses would slowly change the button.
        const tf::Image& look = *(screen->*c.control)->gameObject().GetComponent<tf::Image>();
        const float idle = look.color.a;
        Key(c.key, true);
        EXPECT_TRUE((screen->*c.query)());
        EXPECT_GT(look.color.a, idle);
        Key(c.key, false);
        EXPECT_FALSE((screen->*c.query)());
        EXPECT_EQ(look.color.a, idle);
    }
}

TEST_F(IngameScreenTest, WithoutRotateControlsTheTiltLeans) {
    // Missing rotate buttons are what sends the lean questions to the tilt instead. Positive x
    // then leans clockwise, negative x counter-clockwise, and level does neither.
    screen->RotateLeftButton = nullptr;
    screen->RotateRightButton = nullptr;
    const struct {
        float x;
        bool cw, ccw;
    } cases[] = {{0.4f, true, false}, {-0.4f, false, true}, {0.0f, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        input.InjectAcceleration({c.x, 0, -0.9f});
        Frame();
        EXPECT_EQ(screen->IsRotateCWPressed(), c.cw);
        EXPECT_EQ(screen->IsRotateCCWPressed(), c.ccw);
    }
}

TEST_F(IngameScreenTest, TheLeanButtonsFollowTheControlSetting) {
    // In this order: a tilt reading, once taken, stays.
    const struct {
        const char* name;
        DriveMobile driveType;
        bool sensor, buttons;
    } cases[] = {{"tilt chosen without a sensor", DriveMobile::Steer, false, true},
                 {"buttons chosen", DriveMobile::Button, true, true},
                 {"tilt chosen on a phone", DriveMobile::Steer, true, false}};
    // Kept aside because the screen sets its own pointer to null when tilt is in use, and the
    // object behind it still has to be checked.
    VX::VX_UIController* back = screen->RotateLeftButton;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data->_player.driveType = c.driveType;
        if (c.sensor) input.InjectAcceleration({0.4f, -0.9f, 0});
        // Runs a frame before the screen is shown, so that a tilt reading has arrived by the time
        // the screen chooses between buttons and tilt.
        Frame();
        ShowScreen();
        EXPECT_EQ(back->gameObject().activeSelf(), c.buttons);
        // The pointer and the visible object must agree: a null pointer is what makes the lean
        // questions use the tilt.
        EXPECT_EQ(screen->RotateLeftButton != nullptr, c.buttons);
        if (!c.buttons) {
            EXPECT_TRUE(screen->IsRotateCWPressed()) << "the tilt leans";
        }
        // The choice is made on showing, so the screen has to be closed before the next setting
        // can take effect.
        UIManager::Instance->HidePopup<UIIngame>();
        Seconds(0.3f);
    }
}

TEST_F(IngameScreenTest, FlipsInTheAirCountTextsAndGold) {
    ShowScreen();
    Start();
    // Builds the bike in code under a template name, so the test needs no bike asset.
    engine.resources().RegisterTemplate("Test/Bike",
                                        [](tf::SceneObject& root) { tf::BuildBikeRig(root, {}); });
    tf::BikeRig& rig = *engine.Instantiate("Test/Bike")->GetComponent<tf::BikeRig>();
    rig.SetPosition({0, 300, 0});
    // The bike asks the screen for its controls, so the key goes the same way as in a race: input,
    // screen button, bike. Without useUserInput the bike would not follow it.
    rig.SetInputSource(screen);
    rig.useUserInput = true;
    input.InjectKey(SDL_SCANCODE_LEFT, true); // lean back: back flips

    const tf::Transform& texts = *screen->txtFlipParent;
    // Collects the distinct texts in order. The newest one stays up for many frames, so a text is
    // added only when it differs from the last.
    std::vector<std::string> seen;
    // The frame limit ends the loop if no flips come, and the checks below then fail instead of
    // the test hanging.
    for (int i = 0; i < 200 && screen->flips.totalFlip < 2; ++i) {
        Frame();
        if (screen->txtInsFlip) {
            const std::string text = screen->txtInsFlip->GetComponentInChildren<tf::Text>()->text;
            if (seen.empty() || seen.back() != text) seen.push_back(text);
        }
    }
    input.InjectKey(SDL_SCANCODE_LEFT, false);
    rig.SetPosition({0, 300, 0}); // upright and still: no more flips in this jump
    EXPECT_EQ(seen, (std::vector<std::string>{"Flip +1", "Flip +2"}));
    // Two flips at 50 gold each. The third one further down brings it to 150.
    EXPECT_EQ(data->_player.CoinFlip, 100);
    EXPECT_EQ(texts.childCount(), 2u);
    Seconds(1.6f);
    EXPECT_EQ(texts.childCount(), 0u) << "each text goes 1.5 s after it came";

    // The ground is added only now, so the first jump had nothing to land on.
    tf::SceneObject& ground = engine.CreateObject("Ground");
    tf::Collider2DDef def;
    def.shape = tf::BoxShape2D{{400, 2}};
    ground.AddComponent<tf::Collider2D>(def);
    rig.SetPosition({0, 2.5f, 0}); // lands
    Seconds(0.5f);
    EXPECT_EQ(screen->flips.totalFlip, 0) << "a landing ends the jump";
    rig.SetPosition({0, 300, 0});
    input.InjectKey(SDL_SCANCODE_LEFT, true);
    for (int i = 0; i < 200 && screen->flips.totalFlip < 1; ++i)
        Frame();
    ASSERT_NE(screen->txtInsFlip, nullptr);
    // The text counts within the jump and starts again at +1 after the landing, while the gold
    // keeps adding up.
    EXPECT_EQ(screen->txtInsFlip->GetComponentInChildren<tf::Text>()->text, "Flip +1");
    EXPECT_EQ(data->_player.CoinFlip, 150);
}

TEST_F(IngameScreenTest, FlipsCountOnlyWhileTheRacePlays) {
    ShowScreen();
    engine.resources().RegisterTemplate("Test/Bike",
                                        [](tf::SceneObject& root) { tf::BuildBikeRig(root, {}); });
    tf::BikeRig& rig = *engine.Instantiate("Test/Bike")->GetComponent<tf::BikeRig>();
    rig.SetInputSource(screen);
    rig.useUserInput = true;
    // Each entry sets one reason for not playing, so a check that overlooks this one reason would
    // let a flip through.
    const struct {
        const char* stop;
        std::function<void()> apply;
    } stops[] = {{"not started", [] {}},
                 {"won", [this] { race->isComplete = true; }},
                 {"failed", [this] { race->isFail = true; }},
                 {"paused", [this] { race->isPause = true; }}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.stop);
        // Clears the flag of the previous case, which leaves just the reason under test.
        race->ResetRace();
        // Compares the text itself; == on two char pointers would compare addresses. The first
        // case skips the start altogether.
        if (std::string_view(stop.stop) != "not started") {
            race->isStart = true;
            stop.apply();
        }
        rig.SetPosition({0, 300, 0});
        input.InjectKey(SDL_SCANCODE_LEFT, true); // the tumble of a thrown bike
        // The same lean as in the test above, where it does produce flips, held while the race is
        // not playing.
        Seconds(2.5f);
        input.InjectKey(SDL_SCANCODE_LEFT, false);
        Frame();
        // Neither number is reset between the cases, so a flip counted in one of them would also
        // show in the later ones.
        EXPECT_EQ(data->_player.CoinFlip, 0);
        EXPECT_EQ(screen->flips.flips, 0);
    }
}

TEST_F(IngameScreenTest, TheWinBannerCrossesTheScreenAndHandsOverAfter145Seconds) {
    LevelModel level;
    // The race writes the finish time into this model on handing over, which is how the test can
    // tell when that happens.
    race->CurrentLevel = &level;
    ShowScreen();
    Start();
    race->timeLevel = 42;
    // Being complete stops the clock, so the 42 s set above reach the level unchanged although the
    // banner takes another 1.45 s.
    race->isComplete = true; // as the finish does before the banner
    screen->CompleteLevel();
    EXPECT_FLOAT_EQ(tf::DefaultOvershoot(), 1.02f);
    EXPECT_FALSE(screen->ControlGroup->activeSelf());
    EXPECT_TRUE(screen->Win->activeSelf());
    // The text starts left of the middle at -1500, rests at 0 and leaves to 1500. The checks below
    // catch it at 0.75 s, 1.15 s and 1.5 s.
    EXPECT_EQ(screen->txtWin->localPosition, glm::vec3(-1500, 29, 0));
    Seconds(0.75f);
    EXPECT_NEAR(screen->txtWin->localPosition.x, 0, 1e-3f);
    Seconds(0.4f);
    EXPECT_GT(screen->txtWin->localPosition.x, 0);
    EXPECT_LT(screen->txtWin->localPosition.x, 1500);
    Seconds(0.25f); // 1.40 s
    // 1.40 s and 1.50 s lie on either side of the hand-over at 1.45 s, with room for the length of
    // a frame.
    EXPECT_EQ(level.Time, 0.0f);
    Seconds(0.1f); // 1.50 s
    EXPECT_EQ(level.Time, 42.0f) << "CompleteGame ran";
    EXPECT_EQ(screen->txtWin->localPosition.x, 1500);

    // The banner left the win object visible and the controls hidden, so the next race depends on
    // the screen undoing both when it is shown.
    UIManager::Instance->HidePopup<UIIngame>();
    Seconds(0.2f);
    ShowScreen(); // shown again: banners hidden, controls back
    EXPECT_FALSE(screen->Win->activeSelf());
    EXPECT_TRUE(screen->ControlGroup->activeSelf());
}

TEST_F(IngameScreenTest, TheFailBannerFadesInAndOutAndHandsOverAfter16Seconds) {
    ShowScreen();
    int hides = 0;
    // Counts finished hides, which shows at the end that the screen was closed once and not twice.
    screen->onHideCompleted.Add([&] { ++hides; });
    screen->FailLevel();
    EXPECT_TRUE(screen->Fail->activeSelf());
    EXPECT_TRUE(screen->imgFail->activeSelf());
    const tf::Text& label = *screen->txtFail->gameObject().GetComponentInChildren<tf::Text>();
    EXPECT_EQ(screen->txtFail->color, glm::vec4(1, 1, 1, 0));
    Seconds(0.3f);
    // The text is still nearly invisible after 0.3 s, so the fade does not start at full speed
    // with the call.
    EXPECT_LT(screen->txtFail->color.a, 0.05f);
    // The rectangle is taken in world units and tested at two opposite corners of the 1920 x 1080
    // canvas; a rectangle that holds both holds everything between them.
    const tf::Rect dim = screen->imgFail->GetComponent<tf::RectTransform>()->WorldRect();
    EXPECT_TRUE(dim.Contains({0, 0}) && dim.Contains({1920, 1080})) << "the dim covers the screen";
    Seconds(0.55f);
    EXPECT_EQ(screen->txtFail->color.a, 1.0f);
    EXPECT_EQ(label.color.a, 1.0f) << "its text fades with it";
    Seconds(0.65f); // 1.50 s
    EXPECT_GT(screen->txtFail->color.a, 0.0f);
    // A tween on the screen's own rectangle is the popup closing. At 1.50 s it has not begun, and
    // at 1.65 s it is running, which puts the hand-over between the two.
    EXPECT_FALSE(engine.tweens().IsTweening(screen->rectTransform));
    Seconds(0.15f); // 1.65 s: FailGame hid the screen
    EXPECT_EQ(screen->txtFail->color.a, 0.0f);
    EXPECT_TRUE(engine.tweens().IsTweening(screen->rectTransform));
    Seconds(0.2f);
    EXPECT_EQ(hides, 1);
}

TEST_F(IngameScreenTest, ThePauseButtonPausesTheRaceAndLeavesTheScreen) {
    ShowScreen();
    Start();
    // Presses the button directly, without a touch. The pause holds at once, while the screen
    // needs its closing animation before it becomes inactive.
    screen->btnPause->GetComponent<tf::Button>()->Press();
    EXPECT_TRUE(race->isPause);
    Seconds(0.2f);
    EXPECT_FALSE(screen->gameObject().activeSelf());
}

} // namespace
} // namespace Pellam::test

namespace Pellam::test {
namespace {

// The share is clamped to 0 and 1: 60 lies 50 of 100 m along, giving 0.5, while -40 and 400 end at
// the limits. A finish at or before the start gives 0, which also avoids dividing by zero, and so
// does a position that is not a number.
TEST(RaceProgressTest, TheShareOfTheWayFromStartToFinish) {
    const struct {
        float start, finish, x, share;
    } cases[] = {{10, 110, 10, 0},  {10, 110, 60, 0.5f}, {10, 110, 110, 1}, {10, 110, -40, 0},
                 {10, 110, 400, 1}, {50, 50, 60, 0},     {110, 10, 60, 0},  {10, 110, NAN, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RaceProgressBar::Progress(c.start, c.finish, c.x), c.share)
            << c.start << " " << c.finish << " " << c.x;
}

TEST_F(IngameScreenTest, TheProgressBarFollowsTheBikeFromStartToFinish) {
    // A level with just a start and a finish, 100 m apart along x. The two heights differ, and the
    // share must not depend on that.
    tf::SceneObject& map = engine.CreateObject("Level");
    auto& level = map.AddComponent<Level>();
    tf::SceneObject& start = engine.CreateObject("StartPoint", &map);
    start.transform().SetPosition({10, 2, 0});
    tf::SceneObject& finish = engine.CreateObject("FinishPoint", &map);
    finish.transform().SetPosition({110, 5, 0});
    level.StartPoint = &start.transform();
    level.FinishPoint = &finish.AddComponent<tf::FinishGoal>();
    race->level = &level;
    engine.resources().RegisterTemplate("Test/Bike",
                                        [](tf::SceneObject& root) { tf::BuildBikeRig(root, {}); });
    tf::BikeRig& rig = *engine.Instantiate("Test/Bike")->GetComponent<tf::BikeRig>();
    race->bikeAndCharacter = &rig;
    ShowScreen();
    Start();
    RaceProgressBar& bar = *screen->progressBar;
    // The marker is placed from the middle of the track, so the expected offset is (share - 0.5) *
    // width: minus half the width at the start and plus half at the finish.
    const float track = bar.track->size().x;
    const struct { float x, share; } stops[] = {{10, 0}, {60, 0.5f}, {110, 1}, {140, 1}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.x);
        // High in the air the bike touches nothing. The frame that follows may move it a little,
        // and 0.01 of the way allows for 1 m of drift.
        rig.SetPosition({stop.x, 300, 0});
        Frame();
        EXPECT_NEAR(bar.progress(), stop.share, 0.01f);
        EXPECT_NEAR(bar.fill->fillAmount, stop.share, 0.01f);
        EXPECT_NEAR(bar.marker->anchoredPosition().x, (stop.share - 0.5f) * track, 2.0f)
            << "the marker rides along";
    }
    // The race can be without a bike. The bar then goes back to the start and does not keep its
    // last share.
    race->bikeAndCharacter = nullptr;
    Frame();
    EXPECT_EQ(bar.progress(), 0) << "no bike, no progress";
}

// One state of the save before the screen is shown: finished and failed races, and whether the
// hint was already noted as shown.
struct HintCase {
    const char* name;
    int completeCount, failCount;
    bool shownBefore;
    bool shows;
};

TEST_F(IngameScreenTest, TheControlsHintShowsOnTheFirstRaceOnly) {
    const HintCase cases[] = {{"FirstRace", 0, 0, false, true},
                              {"SeenBefore", 0, 0, true, false},
                              {"AnOlderSaveWithRaces", 3, 0, false, false},
                              {"AnOlderSaveWithAFail", 0, 1, false, false}};
    ControlsHint& hint = *screen->hint;
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing the screen writes the key, so without this each case would inherit it from the
        // one before.
        engine.prefs().DeleteAll();
        if (c.shownBefore) engine.prefs().SetInt(ControlsHint::kShownKey, 1);
        data->_player.completeCount = c.completeCount;
        data->_player.failCount = c.failCount;
        ShowScreen();
        EXPECT_EQ(hint.shown(), c.shows);
        EXPECT_EQ(hint.gameObject().activeInHierarchy(), c.shows);
        // The key is written even when the hint stays hidden, so an older save with races is
        // settled from then on.
        EXPECT_EQ(engine.prefs().GetInt(ControlsHint::kShownKey), 1) << "remembered";
        ShowScreen(); // the next race
        EXPECT_FALSE(hint.shown()) << "once";
    }
}

TEST_F(IngameScreenTest, TheHintGoesAtTheFirstPressOrAfterAFewSeconds) {
    ControlsHint& hint = *screen->hint;
    enum class Press { Key, Thumb, None };
    const struct {
        const char* name;
        bool touch;
        Press press;
    } cases[] = {{"KeyboardKey", false, Press::Key},
                 {"TouchOnThrottle", true, Press::Thumb},
                 {"NoPressTimeOut", false, Press::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.prefs().DeleteAll();
        // Set before showing, since the choice between keys and thumbs has to be in place when the
        // hint appears.
        hint.touchScreen = c.touch;
        ShowScreen();
        ASSERT_TRUE(hint.shown());
        EXPECT_EQ(hint.keys->activeSelf(), !c.touch) << "keys on a desktop";
        EXPECT_EQ(hint.thumbs->activeSelf(), c.touch) << "thumbs on a touch screen";
        Start();
        // Stops one second before the hint's own time runs out. The 1.1 s in the last case then go
        // just past it.
        Seconds(hint.showSeconds - 1);
        EXPECT_TRUE(hint.shown()) << "stays while nothing is pressed";
        if (c.press == Press::Key) Key(SDL_SCANCODE_UP, true);
        if (c.press == Press::Thumb) Touch(3, tf::TouchPhase::Began, Centre(*screen->SpeedUpButton));
        if (c.press != Press::None) {
            // Key and Touch have already run a frame; one more lets the hint notice the press,
            // whichever of the two updates first.
            Frame();
            EXPECT_FALSE(hint.shown()) << "the first press";
            // Lets go of both inputs, whichever was used, so the next case starts with nothing
            // held and its hint is not dismissed at once.
            input.InjectKey(SDL_SCANCODE_UP, false);
            Touch(3, tf::TouchPhase::Ended, Centre(*screen->SpeedUpButton));
        } else {
            Seconds(1.1f);
            EXPECT_FALSE(hint.shown()) << "its time is up";
        }
        EXPECT_FALSE(hint.gameObject().activeInHierarchy());
    }
}

} // namespace
} // namespace Pellam::test
