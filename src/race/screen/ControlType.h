#pragma once
/// Which lean controls the race uses, decided in one place for the race screen and the settings:
/// tilting the device when the player chose tilt and the device has a tilt sensor, the on-screen
/// lean buttons otherwise (a desktop, or a phone without the sensor). Keys and gamepads lean in
/// both.

#include "data/records/PlayerModel.h"
#include "input/Input.h"

namespace Pellam {

inline bool TiltAvailable(const tf::Input* input) {
    return input && input->hasAccelerometer();
}

inline bool UsesTilt(const PlayerModel& player, const tf::Input* input) {
    return player.driveType == DriveMobile::Steer && TiltAvailable(input);
}

} // namespace Pellam
