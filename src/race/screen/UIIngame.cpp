/*
 * Runs the in-race screen: it answers the bike's input queries, shows the clock, pays and
 * announces flips, and plays the win and fail banners. Input is merged from a seated autopilot,
 * the keys and the on-screen controls, with tilt standing in for the lean buttons. Physics steps
 * drive the clock and flip detection, while frames drive the hint, the controls' look and the
 * removal of old flip texts. The banners are tween chains whose last callback hands over to
 * LevelController, so their timing decides when the race ends.
 */
#include "race/screen/UIIngame.h"

#include "audio/AudioSource.h"
#include "data/records/PlayerModel.h"
#include "data/records/Saturating.h"
#include "engine/Engine.h"
#include "input/BikeControls.h"
#include "input/Input.h"
#include "kits/bike/BikeRig.h"
#include "l10n/Localization.h"
#include "race/LevelController.h"
#include "race/Vibration.h"
#include "race/screen/ControlType.h"
#include "race/screen/ControlsHint.h"
#include "race/screen/RacePopups.h"
#include "race/screen/VX_UIController.h"
#include "render/PropertyAnimator.h"
#include "tween/TweenManager.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui_kit/UIManager.h"
#include "ui_kit/audio/SoundFx.h"

#include <algorithm>
#include <fmt/format.h>

namespace Pellam {

namespace {

constexpr float kWinBackOvershoot = 1.02f;
constexpr float kIdleAlpha = 0.6f;
constexpr float kHeldAlpha = 1.0f;

} // namespace

UIIngame::UIIngame() {
    Answers<UIIngame>();
}

UIIngame::~UIIngame() {
    // The banner tweens move these; none may outlive the screen.
    tf::TweenManager& tweens = engine().tweens();
    // The same keys that CompleteLevel and FailLevel give to SetTarget; the tweens' lambdas hold
    // raw pointers to these objects.
    tweens.KillTarget(txtWin);
    tweens.KillTarget(txtFail);
}

// Expects seconds of zero or more and truncates throughout. `milisecond` holds hundredths, 0 to
// 99: 83.5 s splits into 1, 23 and 50.
UIIngame::Clock UIIngame::SplitClock(float seconds) {
    Clock clock;
    clock.minute = static_cast<int>(seconds / 60);
    clock.second = static_cast<int>(seconds) - 60 * clock.minute;
    clock.milisecond = static_cast<int>(
        (seconds - 60.0f * static_cast<float>(clock.minute) - static_cast<float>(clock.second)) * 100);
    return clock;
}

std::string UIIngame::FormatClock(float seconds) {
    const Clock clock = SplitClock(seconds);
    // 83.5 s reads "01:23:50". Two digits is a minimum width, and there are no hours: minutes just
    // keep growing past 59.
    return fmt::format("{:02}:{:02}:{:02}", clock.minute, clock.second, clock.milisecond);
}

// --- input -----------------------------------------------------------------------------------------

tf::Input* UIIngame::Keys() {
    // The system is kept once found; until then each call looks again, and callers must accept
    // null.
    if (!input) input = engine().FindSystem<tf::Input>();
    return input;
}

bool UIIngame::Held(const VX::VX_UIController* control, bool keys) const {
    return keys || (control && control->pressing);
}

tf::IBikeInput* UIIngame::Autopilot() {
    // Null without a seated rider, so that the queries below fall through to the player's
    // controls.
    return autopilot.seated() ? autopilot.Driver() : nullptr;
}

bool UIIngame::IsSpeedUpPressed() {
    // The rider can press but not block: when it answers false, keys and touch still decide. The
    // other three queries follow the same rule.
    if (tf::IBikeInput* rider = Autopilot(); rider && rider->IsSpeedUpPressed()) return true;
    const tf::Input* keys = Keys();
    return Held(SpeedUpButton, keys && tf::BikeControls(*keys).Throttle());
}

bool UIIngame::IsBrakePressed() {
    if (tf::IBikeInput* rider = Autopilot(); rider && rider->IsBrakePressed()) return true;
    const tf::Input* keys = Keys();
    return Held(BrakeButton, keys && tf::BikeControls(*keys).Brake());
}

bool UIIngame::IsRotateCWPressed() {
    if (tf::IBikeInput* rider = Autopilot(); rider && rider->IsRotateCWPressed()) return true;
    const tf::Input* keys = Keys();
    if (keys && tf::BikeControls(*keys).LeanForward()) return true;
    // While a lean button is wired its state is the final answer and tilt is ignored.
    // ApplyControlType clears the pointer to let the accelerometer line below take over.
    if (RotateRightButton) return RotateRightButton->pressing;
    return keys && keys->acceleration().x > 0;
}

bool UIIngame::IsRotateCCWPressed() {
    if (tf::IBikeInput* rider = Autopilot(); rider && rider->IsRotateCCWPressed()) return true;
    const tf::Input* keys = Keys();
    if (keys && tf::BikeControls(*keys).LeanBack()) return true;
    if (RotateLeftButton) return RotateLeftButton->pressing;
    // The mirror of the clockwise test; a reading of exactly 0 leans neither way.
    return keys && keys->acceleration().x < 0;
}

// --- lifecycle -------------------------------------------------------------------------------------

void UIIngame::OnEnable() {
    PopupBase::OnEnable();
    if (btnPause) btnPause->SetActive(true);
    if (ControlGroup) ControlGroup->SetActive(true);
    if (Fail) Fail->SetActive(false);
    if (Win) Win->SetActive(false);
    ApplyControlType();
    RemoveExpiredFlipTexts();
}

void UIIngame::ApplyControlType() {
    // Remembers the built buttons before the public fields may be cleared, so a later change back
    // from tilt can restore them.
    if (!leanBack) leanBack = RotateLeftButton;
    if (!leanForward) leanForward = RotateRightButton;
    // Without a player record the choice falls to the buttons.
    const bool tilt = _player && UsesTilt(*_player, Keys());
    RotateLeftButton = tilt ? nullptr : leanBack;
    RotateRightButton = tilt ? nullptr : leanForward;
    // Goes through the remembered pointers, because in tilt mode the public ones are already null.
    for (VX::VX_UIController* control : {leanBack, leanForward})
        if (control) control->gameObject().SetActive(!tilt);
}

void UIIngame::Start() {
    if (_player) _player->CoinFlip = 0;
    flips.totalFlip = 0;
    flips.canFlip = false;
}

void UIIngame::Update() {
    RemoveExpiredFlipTexts();
    if (hint) hint->Step(time().deltaTime, PlayerPressing());
}

// Asks about the player alone: neither the autopilot's presses nor tilt count, so the hint does
// not take them for a hand on the controls.
bool UIIngame::PlayerPressing() {
    if (const tf::Input* keys = Keys()) {
        const tf::BikeControls controls(*keys);
        if (controls.Throttle() || controls.Brake() || controls.LeanBack() || controls.LeanForward())
            return true;
    }
    for (const VX::VX_UIController* control :
         {SpeedUpButton, BrakeButton, RotateRightButton, RotateLeftButton})
        if (control && control->pressing) return true;
    return false;
}

// Controls show when they are held, by touch or by key.
void UIIngame::LateUpdate() {
    const tf::Input* keys = Keys();
    bool throttle = false, brake = false, forward = false, back = false;
    if (keys) {
        const tf::BikeControls controls(*keys);
        throttle = controls.Throttle();
        brake = controls.Brake();
        forward = controls.LeanForward();
        back = controls.LeanBack();
    }
    // Pairs each control with its own key, so holding the throttle key lights the throttle button
    // as a finger would. In tilt mode the lean entries are null and skipped.
    const std::pair<VX::VX_UIController*, bool> shown[] = {{SpeedUpButton, throttle},
                                                           {BrakeButton, brake},
                                                           {RotateRightButton, forward},
                                                           {RotateLeftButton, back}};
    for (const auto& [control, key] : shown)
        if (control)
            if (auto* image = control->gameObject().GetComponent<tf::Image>())
                image->color.a = Held(control, key) ? kHeldAlpha : kIdleAlpha;
}

void UIIngame::FixedUpdate() {
    if (const LevelController* race = LevelController::Instance) {
        const bool playing = race->IsPlay();
        // One more refresh on the step the race stops, so the clock shows where it stopped.
        if (playing || wasPlaying) ShowClock(*race);
        wasPlaying = playing;
    }
    // Outside the race test on purpose: DetectFlip has its own check and must also run when the
    // race is not playing, to clear canFlip.
    DetectFlip();
}

// --- clock -----------------------------------------------------------------------------------------

void UIIngame::ShowClock(const LevelController& race) {
    timeLevel = race.timeLevel;
    const RemoteConfig& remote = race.Remote();
    if (remote.UseTimeUp) {
        // With a time limit the clock counts down: a limit of 60 with 45 s ridden shows 15, and it
        // stops at 0. Without one it counts up and the warning is left untouched.
        timeLevel = std::max(remote.TimeUpValue - timeLevel, 0.0f);
        SetWarning(timeLevel < kWarningSeconds);
    }
    const Clock clock = SplitClock(timeLevel);
    minute = clock.minute;
    second = clock.second;
    milisecond = clock.milisecond;
    if (txtTime) txtTime->text = FormatClock(timeLevel);
}

void UIIngame::SetWarning(bool on) {
    if (!animTime) return;
    animTime->SetEnabled(on);
    // ShowClock calls this on each step, so pulse and sound are started only when not yet playing;
    // otherwise they would restart at every step.
    if (on && !animTime->isPlaying()) animTime->Play();
    auto* sound = animTime->gameObject().GetComponent<tf::AudioSource>();
    if (!sound) return;
    if (!on) {
        sound->Stop();
    } else if (!sound->isPlaying()) {
        // The volume is read when the ticking starts, so a changed setting is heard the next time
        // it starts.
        if (_player) sound->SetVolume(_player->sound);
        sound->Play();
    }
}

void UIIngame::ResetUI() {
    if (txtTime) txtTime->text = "00:00:00";
    // A given level name takes precedence over the player's level number.
    if (txtLevel && !levelName.empty()) {
        txtLevel->text = levelName;
    } else if (txtLevel && _player) {
        const std::int32_t level = _player->currentLevel;
        // The number is captured by value, so the text function does not depend on the player
        // record. fmt::runtime is needed because the translated pattern is not known at compile
        // time.
        txtLevel->Localize([level] { return fmt::format(fmt::runtime(tf::Tr("Level {0}")), level); });
    }
    // The hint is for a player: when the built-in rider rides, it stays away and is not used up.
    if (hint && _player && !autopilot.seated())
        hint->RaceStarted(*_player, engine().prefs());
    else if (hint)
        hint->Hide();
}

// --- flips -----------------------------------------------------------------------------------------

void UIIngame::DetectFlip() {
    // The search runs only while no bike is held.
    if (!_bikeAndCharacter) _bikeAndCharacter = engine().FindObjectOfType<tf::BikeRig>();
    const tf::BikeRig* rig = _bikeAndCharacter.get();
    if (!rig) return;
    // Only the race's own flips pay: not the tumble past the finish, after a crash or in a pause.
    if (!LevelController::Instance || !LevelController::Instance->IsPlay()) {
        // No state from before a pause or the finish carries into later steps.
        flips.canFlip = false;
        return;
    }
    if (!flips.Step(rig->IsFrontGrounded(), rig->IsBackGrounded(), rig->Up())) return;
    if (_player) _player->CoinFlip = SaturatingAdd(_player->CoinFlip, FlipCounter::kGoldPerFlip);
    AddFlipText();
}

void UIIngame::AddFlipText() {
    if (!txtFlipParent || !txtFlipPf.build) return;
    tf::SceneObject& copy = engine().Instantiate(txtFlipPf, &txtFlipParent->gameObject());
    txtInsFlip = &copy;
    // The number is the count of flips, not the gold: when totalFlip is 3 the text reads "Flip
    // +3".
    if (auto* text = copy.GetComponentInChildren<tf::Text>(true))
        text->text = fmt::format(fmt::runtime(tf::Tr("Flip +{0}")), flips.totalFlip);
    flipTexts.push_back({&copy, time().time + kFlipTextSeconds});
}

// Checked from the frame loop rather than timed by a routine: the screen may be hidden meanwhile
// (pause), and its routines would stop with it.
void UIIngame::RemoveExpiredFlipTexts() {
    const double now = time().time;
    // The predicate also destroys the object, so entry and object go together, and it clears
    // txtInsFlip if that pointed at it. OnEnable calls this too, which removes texts that ran out
    // while the screen was hidden.
    std::erase_if(flipTexts, [&](const FlipText& flip) {
        if (flip.expiresAt > now) return false;
        if (txtInsFlip == flip.object) txtInsFlip = nullptr;
        engine().Destroy(*flip.object);
        return true;
    });
}

// --- banners and pause -----------------------------------------------------------------------------

void UIIngame::CompleteLevel() {
    if (hint) hint->Hide();
    Vibration::Vibrate(200);
    if (missionSound) missionSound->PlaySound();
    // This sets the tween library's default, not just this tween's value, and must come before the
    // OutBack slide below is made.
    tf::SetDefaultOvershoot(kWinBackOvershoot);
    if (ControlGroup) ControlGroup->SetActive(false);
    if (Win) Win->SetActive(true);
    if (!txtWin) return;
    tf::Transform* text = txtWin;
    // Puts the text back at the left, so a second showing starts from the same place as the first.
    text->localPosition = glm::vec3(-1500, 29, 0);
    tf::TweenManager& tweens = engine().tweens();
    auto moveX = [&tweens, text](float x, float duration) {
        return tweens
            .To<float>([text] { return text->localPosition.x; },
                       [text](float v) { text->localPosition.x = v; }, x, duration)
            .SetTarget(text);
    };
    // Waits 0.2 s, slides in for 0.5, rests 0.25 and slides out for 0.5: 1.45 s in all, the figure
    // HeadlessIngame::kWinBannerSeconds repeats. The callback copies moveX because this method has
    // long returned when it runs.
    moveX(0, 0.5f).SetEase(tf::Ease::OutBack).SetDelay(0.2f).OnComplete([moveX] {
        moveX(1500, 0.5f).SetEase(tf::Ease::Linear).SetDelay(0.25f).OnComplete([] {
            if (LevelController::Instance) LevelController::Instance->CompleteGame();
        });
    });
}

void UIIngame::FailLevel() {
    if (hint) hint->Hide();
    if (ControlGroup) ControlGroup->SetActive(false);
    if (Fail) Fail->SetActive(true);
    if (imgFail) imgFail->SetActive(true);
    if (!txtFail) return;
    tf::Image* banner = txtFail;
    const std::vector<tf::Text*> labels = banner->gameObject().GetComponentsInChildren<tf::Text>(true);
    // Banner and labels share one alpha, and the banner's red, green and blue stay as they are.
    // The label list is copied into the lambda, since the tween outlives this call.
    auto setAlpha = [banner, labels](float a) {
        banner->color = glm::vec4(glm::vec3(banner->color), a);
        for (tf::Text* label : labels)
            label->color.a = a;
    };
    banner->color = glm::vec4(1, 1, 1, 0);
    setAlpha(0);
    tf::TweenManager& tweens = engine().tweens();
    auto fade = [&tweens, banner, setAlpha](float to, float duration) {
        // The tween reads the banner's alpha but writes through setAlpha, which keeps the labels
        // in step.
        return tweens.To<float>([banner] { return banner->color.a; }, setAlpha, to, duration)
            .SetTarget(banner);
    };
    // 0.3 s wait, 0.5 fade in, 0.5 rest and 0.3 fade out make 1.6 s, as in
    // HeadlessIngame::kFailBannerSeconds. The controller is looked up at the end, when it may be
    // gone.
    fade(1, 0.5f).SetDelay(0.3f).OnComplete([fade] {
        fade(0, 0.3f).SetDelay(0.5f).OnComplete([] {
            if (LevelController::Instance) LevelController::Instance->FailGame();
        });
    });
}

void UIIngame::OnPause() {
    // The race is paused before the popup is asked for.
    if (LevelController::Instance) LevelController::Instance->PauseGame(true);
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIPause>();
}

} // namespace Pellam
