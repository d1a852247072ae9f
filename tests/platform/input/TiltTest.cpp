#include "input/Tilt.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

struct TiltCase {
    const char* name;
    glm::vec3 device; ///< m/s^2, SDL convention
    ScreenOrientation orientation;
    glm::vec3 expected; ///< g, screen-relative
};

TEST(Tilt, SensorReadingsTurnWithTheScreen) {
    constexpr float g = 9.80665f;
    const TiltCase cases[] = {
        {"flat, face up", {0, 0, g}, ScreenOrientation::Landscape, {0, 0, -1}},
        {"portrait upright", {0, g, 0}, ScreenOrientation::Portrait, {0, -1, 0}},
        // Landscape: the device's right edge is up. Held upright, gravity pulls toward the device's -x,
        // which is the screen's down.
        {"landscape upright", {g, 0, 0}, ScreenOrientation::Landscape, {0, -1, 0}},
        // Landscape, right screen edge lowered: the screen's right is the device's -y, so gravity pulls
        // along -y and the sensor's reaction reads +y.
        {"landscape tilted right", {0, g, 0}, ScreenOrientation::Landscape, {1, 0, 0}},
        {"flipped landscape tilted right", {0, -g, 0}, ScreenOrientation::LandscapeFlipped, {1, 0, 0}},
        {"portrait upside down", {0, -g, 0}, ScreenOrientation::PortraitFlipped, {0, -1, 0}},
    };
    for (const TiltCase& c : cases) {
        const glm::vec3 got = ScreenAcceleration(c.device, c.orientation);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.name;
    }
}

TEST(Tilt, EmulatedTiltLeansTheRightEdgeDownForPositiveAngles) {
    EXPECT_NEAR(EmulatedTilt(30).x, 0.5f, 1e-6f);
    EXPECT_NEAR(EmulatedTilt(-30).x, -0.5f, 1e-6f);
    EXPECT_NEAR(EmulatedTilt(0).z, -1.0f, 1e-6f);
}

} // namespace
} // namespace tf::test
