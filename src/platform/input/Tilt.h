#pragma once
/// Device tilt: the accelerometer reading in the game's convention, in units of g and relative to the
/// screen as it is shown (x right, y up, z toward the viewer). A phone lying face up reads (0, 0, -1);
/// tilting its right edge down makes x positive. Q/E on a desktop emulate a tilt of 30 degrees.

#include <glm/glm.hpp>

namespace tf {

/// How the display is turned relative to the device's natural (portrait) orientation.
enum class ScreenOrientation { Portrait, PortraitFlipped, Landscape, LandscapeFlipped };

/// Converts a raw accelerometer sample (m/s^2, device axes, reaction to gravity positive, as SDL reports
/// it) into screen-relative g units. Landscape is the device turned a quarter counter-clockwise.
glm::vec3 ScreenAcceleration(const glm::vec3& deviceMetresPerSecond2, ScreenOrientation orientation);

/// The reading of a device tilted by `degrees` about the viewing axis (positive: right edge down).
glm::vec3 EmulatedTilt(float degrees);

} // namespace tf
