#pragma once
/// UIIngame: the screen over the race and the bike's input source. It shows the race clock
/// (counting up, or down to 0 with a warning pulse and sound in the last ten seconds when the time
/// limit is on), the level, the pause button and the four touch controls, which the keyboard and
/// gamepad press too; without rotate controls the device tilt leans the bike. Each time it is shown
/// it follows the player's control setting (ControlType.h): with tilt it hides its lean buttons. It counts
/// flips of the airborne bike while the race is playing ("Flip +N" texts, 50 gold each into the player's
/// CoinFlip; none after the finish, a crash or in a pause) and plays the win
/// and fail banners, which hand over to the race controller after 1.45 s and 1.6 s of game time.
/// The clock and flip detection run on the physics step. Under the clock a bar shows how far the
/// bike has come from the start to the finish; over the player's first race a hint shows how to
/// ride, until a control is pressed or a few seconds have passed.

#include "engine/Resources.h"
#include "engine/SceneRef.h"
#include "race/screen/AutopilotSeat.h"
#include "race/screen/FlipCounter.h"
#include "race/screen/IngameScreen.h"
#include "ui_kit/PopupBase.h"

#include <string>
#include <vector>

namespace tf {
class AudioSource;
class BikeRig;
class Image;
class Input;
class PropertyAnimator;
class Text;
class Transform;
} // namespace tf

namespace VX {
class VX_UIController;
}

namespace Pellam {

class ControlsHint;
class LevelController;
class RaceProgressBar;
class SoundFx;

class UIIngame : public PopupBase, public IngameScreen {
public:
    static constexpr float kFlipTextSeconds = 1.5f;
    static constexpr float kWarningSeconds = 10.0f;

    tf::Text* txtTime = nullptr;
    tf::Text* txtLevel = nullptr;
    std::string levelName; ///< set: the level is named so on screen (a level file's name), not by number
    tf::PropertyAnimator* animTime =
        nullptr; ///< the last-ten-seconds pulse; its object has the warning sound
    int minute = 0, second = 0, milisecond = 0; ///< the displayed time; milisecond holds hundredths
    tf::SceneObject* ControlGroup = nullptr;
    tf::SceneObject* btnPause = nullptr;
    tf::SceneObject* Win = nullptr;
    tf::SceneObject* Fail = nullptr;
    tf::Transform* txtWin = nullptr; ///< moved across the screen
    tf::Image* txtFail = nullptr;    ///< faded in and out, with the texts it carries
    tf::SceneObject* imgFail = nullptr;
    VX::VX_UIController* SpeedUpButton = nullptr;
    VX::VX_UIController* BrakeButton = nullptr;
    VX::VX_UIController* RotateRightButton = nullptr; ///< may be empty: tilt then
    VX::VX_UIController* RotateLeftButton = nullptr;  ///< may be empty: tilt then
    tf::SceneRef<tf::BikeRig> _bikeAndCharacter;      ///< looked up whenever it is empty or gone
    FlipCounter flips;                                ///< canFlip and totalFlip of the current jump
    tf::Transform* txtFlipParent = nullptr;
    tf::Template txtFlipPf;                 ///< the flip text (carries a text)
    tf::SceneObject* txtInsFlip = nullptr;  ///< the last flip text, while it lives
    SoundFx* missionSound = nullptr;        ///< may be empty
    float timeLevel = 0;                    ///< the displayed time, seconds
    RaceProgressBar* progressBar = nullptr; ///< may be empty
    ControlsHint* hint = nullptr;           ///< the first race's controls hint; may be empty

    UIIngame();
    ~UIIngame() override;

    bool IsSpeedUpPressed() override;
    bool IsBrakePressed() override;
    bool IsRotateCWPressed() override;
    bool IsRotateCCWPressed() override;

    void ResetUI() override;
    void CompleteLevel() override;
    void FailLevel() override;
    /// A built-in rider that presses the controls too (autoplay); set before the first race.
    void SetAutopilot(AutopilotSeat::DriverFactory makeDriver) {
        autopilot = AutopilotSeat(std::move(makeDriver));
    }

    /// The pause button: pauses the race and shows the pause screen.
    void OnPause();

    struct Clock {
        int minute = 0, second = 0, milisecond = 0;
    };
    /// Whole minutes, the seconds left over and the hundredths left over (truncated).
    static Clock SplitClock(float seconds);
    /// "mm:ss:cc" of SplitClock, each part two digits at least (83.456 s: "01:23:45").
    static std::string FormatClock(float seconds);

protected:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    AutopilotSeat autopilot;
    void ApplyControlType();
    void ShowClock(const LevelController& race);
    void SetWarning(bool on);
    void DetectFlip();
    void AddFlipText();
    void RemoveExpiredFlipTexts();
    tf::Input* Keys();
    tf::IBikeInput* Autopilot();
    bool Held(const VX::VX_UIController* control, bool keys) const;
    /// The player (not the autopilot) presses a control, by key, pad or touch.
    bool PlayerPressing();

    struct FlipText {
        tf::SceneObject* object;
        double expiresAt; ///< game time
    };
    std::vector<FlipText> flipTexts;
    tf::Input* input = nullptr;
    bool wasPlaying = false;
    VX::VX_UIController* leanBack = nullptr; ///< the layout's lean buttons, kept while tilt is on
    VX::VX_UIController* leanForward = nullptr;
};

} // namespace Pellam
