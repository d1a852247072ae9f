#include "input/Tilt.h"

#include <cmath>

namespace tf {

namespace {
constexpr float kStandardGravity = 9.80665f;
}

glm::vec3 ScreenAcceleration(const glm::vec3& device, ScreenOrientation orientation) {
    // The sensor reports the reaction to gravity; the game wants the direction gravity pulls.
    const glm::vec3 g = -device / kStandardGravity;
    switch (orientation) {
    case ScreenOrientation::Portrait:
        return g;
    case ScreenOrientation::PortraitFlipped:
        return {-g.x, -g.y, g.z};
    case ScreenOrientation::Landscape:
        return {-g.y, g.x, g.z};
    case ScreenOrientation::LandscapeFlipped:
        return {g.y, -g.x, g.z};
    }
    return g;
}

glm::vec3 EmulatedTilt(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::sin(radians), 0.0f, -std::cos(radians)};
}

} // namespace tf
