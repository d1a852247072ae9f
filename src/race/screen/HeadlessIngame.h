#pragma once
/// HeadlessIngame: the in-race screen for runs without the game's screens (headless races, level
/// checks, tools). It answers to UIIngame, so the race controller shows it and hands it to the bike
/// as the input source; the controls come from a driver made for each new bike (the autopilot or
/// the keyboard). It plays no banners but keeps their timing (the win banner hands over after
/// 1.45 s, the fail banner after 1.6 s) and counts flips like the real screen, 50 gold each, but
/// only while the race is playing.

#include "kits/BikeInput.h"
#include "kits/BikeRig.h"
#include "race/SceneRef.h"
#include "race/screen/FlipCounter.h"
#include "race/screen/IngameScreen.h"
#include "shell/PopupBase.h"

#include <functional>
#include <memory>

namespace Pellam {

class HeadlessIngame : public PopupBase, public IngameScreen {
public:
    using DriverFactory = std::function<std::unique_ptr<tf::IBikeInput>(tf::BikeRig&)>;

    static constexpr float kWinBannerSeconds = 1.45f;
    static constexpr float kFailBannerSeconds = 1.6f;

    explicit HeadlessIngame(DriverFactory makeDriver);

    bool IsSpeedUpPressed() override { return Driver() && driver->IsSpeedUpPressed(); }
    bool IsBrakePressed() override { return Driver() && driver->IsBrakePressed(); }
    bool IsRotateCWPressed() override { return Driver() && driver->IsRotateCWPressed(); }
    bool IsRotateCCWPressed() override { return Driver() && driver->IsRotateCCWPressed(); }

    void ResetUI() override {}
    void CompleteLevel() override;
    void FailLevel() override;

    const FlipCounter& Flips() const { return flips; }

protected:
    void FixedUpdate() override;

private:
    tf::Routine HandOver(float seconds, bool complete);
    /// The driver of the controller's current bike, made anew when the bike changed.
    tf::IBikeInput* Driver();

    DriverFactory makeDriver;
    std::unique_ptr<tf::IBikeInput> driver;
    SceneRef<tf::BikeRig> driven;
    FlipCounter flips;
};

} // namespace Pellam
