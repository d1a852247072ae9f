#pragma once
/// KeyboardBikeInput: the bike's controls from the keyboard and gamepad (see tf::BikeControls):
/// throttle speeds up, brake brakes, lean forward rotates clockwise, lean back counter-clockwise.
/// `input` must outlive it.

#include "input/BikeControls.h"
#include "kits/BikeInput.h"

namespace Pellam {

class KeyboardBikeInput final : public tf::IBikeInput {
public:
    explicit KeyboardBikeInput(const tf::Input& input) : controls(input) {}

    bool IsSpeedUpPressed() override { return controls.Throttle(); }
    bool IsBrakePressed() override { return controls.Brake(); }
    bool IsRotateCWPressed() override { return controls.LeanForward(); }
    bool IsRotateCCWPressed() override { return controls.LeanBack(); }

private:
    tf::BikeControls controls;
};

} // namespace Pellam
