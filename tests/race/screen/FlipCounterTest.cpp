/*
 * Feeds the flip counter made-up bike directions step by step. A flip needs an upright moment in
 * the air first and then the turn upside down; landing starts the count for the jump again.
 */
#include "race/screen/FlipCounter.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

// Positive angles turn counter-clockwise: Up(90) points to -x, which is a bike leaning back while
// it rides towards +x.
glm::vec2 Up(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {-std::sin(a), std::cos(a)};
}

/// Turns an airborne bike from `from` to `to` degrees in 5-degree steps; returns the flips counted.
int Turn(FlipCounter& counter, float from, float to) {
    int flips = 0;
    const float step = to > from ? 5.0f : -5.0f;
    for (float a = from; (step > 0 ? a <= to : a >= to); a += step)
        flips += counter.Step(false, false, Up(a));
    return flips;
}

TEST(FlipCounter, CountsEachTurnUpsideDownInTheAirAndRestartsOnLanding) {
    FlipCounter counter;
    EXPECT_EQ(Turn(counter, 0, 720), 2) << "two full back flips in one jump";
    EXPECT_EQ(counter.totalFlip, 2);
    EXPECT_FALSE(counter.Step(true, false, Up(0))) << "landing";
    EXPECT_EQ(counter.totalFlip, 0);
    EXPECT_EQ(Turn(counter, 0, -360), 1) << "a front flip counts too";
    EXPECT_EQ(counter.totalFlip, 1);
    // totalFlip belongs to the current jump, while flips runs on across landings: 2 + 1.
    EXPECT_EQ(counter.flips, 3);
}

TEST(FlipCounter, NeedsToBeArmedUpright) {
    FlipCounter counter;
    EXPECT_FALSE(counter.Step(false, false, Up(180))) << "leaving the ground upside down is no flip";
    // From 180 to 270 degrees the bike does not come upright, so there is nothing to count.
    EXPECT_EQ(Turn(counter, 180, 270), 0);
    EXPECT_FALSE(counter.Step(false, true, Up(0)));
    EXPECT_EQ(Turn(counter, 0, 80), 0) << "a wheelie in the air is no flip";
    EXPECT_EQ(counter.flips, 0);
}

} // namespace
} // namespace Pellam
