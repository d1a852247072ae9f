#pragma once
/// HeadlessIngame: the in-race screen for runs without the game's screens (headless races, level
/// checks, tools). It answers to UIIngame, so the race controller shows it and hands it to the bike
/// as the input source; the controls come from a driver made for each new bike (the autopilot or
/// the keyboard). It plays no banners but keeps their timing (the win banner hands over after
/// 1.45 s, the fail banner after 1.6 s) and counts flips like the real screen, 50 gold each, but
/// only while the race is playing.

#include "race/screen/AutopilotSeat.h"
#include "race/screen/FlipCounter.h"
#include "race/screen/IngameScreen.h"
#include "ui_kit/PopupBase.h"

#include <functional>
#include <memory>

namespace Pellam {

class HeadlessIngame : public PopupBase, public IngameScreen {
public:
    using DriverFactory = AutopilotSeat::DriverFactory;

    static constexpr float kWinBannerSeconds = 1.45f;
    static constexpr float kFailBannerSeconds = 1.6f;

    explicit HeadlessIngame(DriverFactory makeDriver);

    bool IsSpeedUpPressed() override { return seat.Driver() && seat.Driver()->IsSpeedUpPressed(); }
    bool IsBrakePressed() override { return seat.Driver() && seat.Driver()->IsBrakePressed(); }
    bool IsRotateCWPressed() override { return seat.Driver() && seat.Driver()->IsRotateCWPressed(); }
    bool IsRotateCCWPressed() override { return seat.Driver() && seat.Driver()->IsRotateCCWPressed(); }

    void ResetUI() override {}
    void CompleteLevel() override;
    void FailLevel() override;

    const FlipCounter& Flips() const { return flips; }

protected:
    void FixedUpdate() override;

private:
    tf::Routine HandOver(float seconds, bool complete);
    AutopilotSeat seat;
    FlipCounter flips;
};

} // namespace Pellam
