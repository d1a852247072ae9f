// The settings popup: the quality selector and its stored entry, the toggles, and the hidden
// debug counter, all tapped through the event system.
#include "../result/ScreenHarness.h"
#include "data/DebugManager.h"
#include "engine/Prefs.h"
#include "race/ghost/GhostFiles.h"
#include "screens/menu/GameSetting.h"
#include "screens/menu/UISetting.h"
#include "screens/result/ScreenKit.h"
#include "screens/widgets/UIToast.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include <functional>

namespace Pellam::test {
namespace {

class SettingScreenTest : public ScreenHarness {
protected:
    // The popup is not open when the fixture is built, so the search has to take in inactive
    // children, which is what the true asks for.
    GameSetting& panel = *canvas.canvas->GetComponentInChildren<GameSetting>(true);

    void Open() {
        UIManager::Instance->ShowPopup<UISetting>();
        Seconds(0.3f);
    }
    // Waits for the popup to slide out, so that a following Open shows it anew and reads the
    // stored values again.
    void Close() {
        Tap("BtnClose");
        Seconds(0.3f);
    }
    std::string Quality() const { return panel.txtQuality->text; }
};

// The stored entry counts from 1 and the engine's level from 0, so Ultra is 4 in the record and 3
// in the engine. At either end the button that would go further is switched off.
TEST_F(SettingScreenTest, QualityStepsBetweenTheEndsAndReopensOnTheChosenEntry) {
    Open();
    EXPECT_EQ(Quality(), "High Quality") << "a new player's quality";
    Tap("BtnNextQuality");
    EXPECT_EQ(Quality(), "Ultra Quality");
    EXPECT_EQ(engine.app().qualityLevel, 3);
    EXPECT_FALSE(panel.btnNext->interactable) << "the last entry";
    ASSERT_TRUE(store->stored.has_value());
    EXPECT_EQ(store->stored->quality, 4);
    Close();
    EXPECT_EQ(Find("UISetting"), nullptr);
    Open();
    EXPECT_EQ(Quality(), "Ultra Quality") << "reopening shows the entry chosen";

    // Three steps from Ultra pass High and Medium and end on Low, level 0 in the engine.
    for (int i = 0; i < 3; ++i)
        Tap("BtnPrevQuality");
    EXPECT_EQ(Quality(), "Low Quality");
    EXPECT_EQ(engine.app().qualityLevel, 0);
    EXPECT_FALSE(panel.btnPrev->interactable);
    Tap("BtnPrevQuality");
    EXPECT_EQ(Quality(), "Low Quality") << "the first entry stops the selector";
}

TEST_F(SettingScreenTest, AStoredQualityOutsideTheListShowsTheNearestEntry) {
    // The entries run from 1 to 4, so 0 and -4 show the first and 9 shows the last.
    for (const auto& [stored, shown] :
         {std::pair{0, "Low Quality"}, {9, "Ultra Quality"}, {-4, "Low Quality"}}) {
        player().quality = stored;
        Open();
        EXPECT_EQ(Quality(), shown) << stored;
        Close();
    }
}

TEST_F(SettingScreenTest, TogglesFlipTheirSettingAndPictureAndSave) {
    // Pointers to members let one loop serve four toggles. The function on reads the setting from
    // a record, so the same one checks the live player and the saved copy.
    const struct {
        const char* button;
        std::function<bool(const PlayerModel&)> on;
        tf::Image* GameSetting::*image;
        GameSetting::SpriteRef GameSetting::*onPicture;
        GameSetting::SpriteRef GameSetting::*offPicture;
    } cases[] = {
        {"BtnSound", [](const PlayerModel& p) { return p.sound > 0; }, &GameSetting::imgSound,
         &GameSetting::soundOn, &GameSetting::soundOff},
        {"BtnMusic", [](const PlayerModel& p) { return p.music > 0; }, &GameSetting::imgMusic,
         &GameSetting::musicOn, &GameSetting::musicOff},
        {"BtnControl", [](const PlayerModel& p) { return p.driveType == DriveMobile::Button; },
         &GameSetting::imgControl, &GameSetting::controlButton, &GameSetting::controlSteer},
        {"BtnDirect", [](const PlayerModel& p) { return p.driveDirect == DriveDirect::Right; },
         &GameSetting::imgDirect, &GameSetting::directRight, &GameSetting::directLeft},
    };
    // Must come before Open, with a frame for the input to take it in. Without a reading the panel
    // takes the device to have no tilt sensor, and BtnControl changes nothing.
    input.InjectAcceleration({0, -1, 0}); // a phone: tilt is a choice
    Frame();
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Read and not assumed, so a case holds whatever the default is. The second tap then puts
        // the setting back for the next case.
        const bool before = c.on(player());
        EXPECT_EQ((panel.*c.image)->sprite, before ? panel.*c.onPicture : panel.*c.offPicture);
        Tap(c.button);
        EXPECT_EQ(c.on(player()), !before);
        EXPECT_EQ((panel.*c.image)->sprite, !before ? panel.*c.onPicture : panel.*c.offPicture);
        ASSERT_TRUE(store->stored.has_value());
        EXPECT_EQ(c.on(*store->stored), !before) << "saved";
        Tap(c.button);
        EXPECT_EQ(c.on(player()), before);
    }
}

// This switch lives in the engine's prefs and not in the player's record, so the case asks
// GhostsEnabled and leaves the store alone.
TEST_F(SettingScreenTest, TheGhostSwitchTurnsRaceGhostsOffAndOnInThePrefs) {
    Open();
    EXPECT_TRUE(GhostsEnabled(engine.prefs()));
    EXPECT_EQ(panel.imgGhost->sprite, panel.ghostOn);
    Tap("BtnGhost");
    EXPECT_FALSE(GhostsEnabled(engine.prefs()));
    EXPECT_EQ(panel.imgGhost->sprite, panel.ghostOff);
    Close();
    Open();
    EXPECT_EQ(panel.imgGhost->sprite, panel.ghostOff) << "reopening shows the stored switch";
    Tap("BtnGhost");
    EXPECT_TRUE(GhostsEnabled(engine.prefs()));
}

// The record and the panel may differ. The record says tilt, but without a sensor the panel shows
// buttons, and a tap answers with a toast and leaves the record unchanged.
TEST_F(SettingScreenTest, ControlsShowWhatTheRaceUsesAndTheChosenEndIsLit) {
    ASSERT_EQ(player().driveType, DriveMobile::Steer) << "a new player's record says tilt";
    Open();
    // Looked up below Control, as Left and Right are names that other rows could use too. Both
    // references are read again after the popup was closed and reopened, so they rely on the
    // labels not being rebuilt.
    const tf::Text& tilt = *Find("Left", &Find("Control")->transform())->GetComponent<tf::Text>();
    const tf::Text& buttons = *Find("Right", &Find("Control")->transform())->GetComponent<tf::Text>();
    EXPECT_EQ(panel.imgControl->sprite, panel.controlButton) << "no tilt sensor here: the buttons";
    EXPECT_NE(tilt.color, buttons.color) << "the two states look different";
    EXPECT_EQ(buttons.color, ScreenKit::kGold);
    Tap("BtnControl");
    Seconds(0.3f);
    EXPECT_EQ(panel.imgControl->sprite, panel.controlButton);
    EXPECT_EQ(player().driveType, DriveMobile::Steer) << "the record is left as it was";
    ASSERT_NE(Find("UIToast"), nullptr);
    EXPECT_EQ(UIToast::Instance->message->text, GameSetting::kNoTiltSensor);
    Close();

    // One reading is enough to make the sensor known. The panel then follows the record again,
    // which the refused tap had left at tilt.
    input.InjectAcceleration({0, -1, 0});
    Frame();
    Open();
    EXPECT_EQ(panel.imgControl->sprite, panel.controlSteer) << "with a sensor the record's tilt";
    EXPECT_EQ(tilt.color, ScreenKit::kGold);
    EXPECT_NE(buttons.color, ScreenKit::kGold);
}

// The count starts over after each switch. Nine taps do nothing, the tenth turns the mode on, the
// eleventh brings the count to 1, and nine more reach ten again and turn it off.
TEST_F(SettingScreenTest, EveryTenthTapOnTheHiddenCounterTogglesTheDebugModeOnce) {
    engine.CreateObject("Debug").AddComponent<DebugManager>();
    Open();
    for (int i = 0; i < 9; ++i)
        Tap("BtnDebug");
    EXPECT_FALSE(data->DebugMode);
    EXPECT_EQ(Find("UIToast"), nullptr);
    Tap("BtnDebug");
    EXPECT_TRUE(data->DebugMode);
    Seconds(0.3f);
    EXPECT_NE(Find("UIToast"), nullptr);
    EXPECT_EQ(UIToast::Instance->message->text, "Debug mode is on");
    Tap("BtnDebug");
    EXPECT_TRUE(data->DebugMode) << "the eleventh tap starts a new count";
    // The nine taps below rely on this 1: were the count still running from before, or back at 0,
    // they would not end exactly on a switch.
    EXPECT_EQ(panel.countDebug, 1);
    for (int i = 0; i < 9; ++i)
        Tap("BtnDebug");
    EXPECT_FALSE(data->DebugMode);
    EXPECT_EQ(UIToast::Instance->message->text, "Debug mode is off");
}

} // namespace
} // namespace Pellam::test
