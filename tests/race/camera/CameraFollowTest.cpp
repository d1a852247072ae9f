/*
 * Checks the windowed mean and the speed-dependent offset of the follow camera, both without a
 * scene. The camera feeds its velocities into such an average, which is why the last test reads
 * its count.
 */
#include "race/camera/RunningAverage.h"
#include "race/camera/VX_CameraFollow.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

TEST(RunningAverage, KeepsTheLastValuesOnly) {
    RunningAverage<glm::vec2> average(3);
    EXPECT_EQ(average.Mean(), glm::vec2(0));
    average.Enqueue({3, 0});
    EXPECT_EQ(average.Mean(), glm::vec2(3, 0));
    average.Enqueue({0, 3});
    average.Enqueue({0, 3});
    // Three values fill the window: (3 + 0 + 0) / 3 = 1 and (0 + 3 + 3) / 3 = 2.
    EXPECT_EQ(average.Mean(), glm::vec2(1, 2));
    average.Enqueue({0, 3}); // the first value drops out
    EXPECT_EQ(average.Mean(), glm::vec2(0, 3));
    EXPECT_EQ(average.Count(), 3u);
}

TEST(CameraFollow, ZoomGrowsWithSpeedUnclamped) {
    const VX_CameraFollow follow;
    struct Case {
        float speed;
        glm::vec3 offset;
    } cases[] = {
        {0, {0, 1, -3.5f}},
        {13, {0, 2, -5.5f}},
        {6.5f, {0, 1.5f, -4.5f}},
        {26, {0, 3, -7.5f}},
    };
    // The offset is linear in speed: 13 adds (0, 1, -2) to the standstill offset, 6.5 adds half of
    // that and 26 twice as much.
    for (const Case& c : cases) {
        const glm::vec3 offset = follow.OffsetForSpeed(c.speed);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f) << c.speed;
        EXPECT_NEAR(offset.z, c.offset.z, 1e-5f) << c.speed;
    }
}

TEST(CameraFollow, WithoutTargetsNothingHappens) {
    VX_CameraFollow follow;
    EXPECT_FALSE(follow.HasValidTargets());
    follow.Follow();
    EXPECT_EQ(follow.velocityAverage.Count(), 0u);
}

} // namespace
} // namespace Pellam
