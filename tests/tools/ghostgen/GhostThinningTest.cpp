/*
 * Checks that ThinGhost leaves a sparse but complete ride, feeding it evenly spaced shots from
 * Recorded and looking at how many survive, where their clock starts and how far they are rounded.
 */
#include "ghostgen/GhostThinning.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

std::vector<GhostShot> Recorded(int count) {
    std::vector<GhostShot> shots;
    for (int i = 0; i < count; ++i)
        shots.push_back({1000.0f + static_cast<float>(i) * 16.6667f,
                         {static_cast<float>(i) * 0.123456f, 1.0049f, 0.0f},
                         glm::normalize(glm::quat(0.7071f, 0.0f, 0.0f, 0.70711f))});
    return shots;
}

TEST(GhostThinning, KeepsEveryNthShotAndAlwaysTheFirstAndTheLast) {
    // With 65 shots and a step of 10, indices 0 to 60 give seven and the last, 64, makes eight;
    // with 61 the last is already on the step and isn't kept twice.
    for (const auto& [count, every, kept] :
         {std::tuple{61, 10, 7}, {65, 10, 8}, {1, 10, 1}, {5, 1, 5}, {0, 10, 0}}) {
        const GhostData thin = ThinGhost(GhostData(Recorded(count)), every);
        ASSERT_EQ(thin.ghostShots.size(), static_cast<std::size_t>(kept)) << count << " / " << every;
        if (count == 0) continue;
        EXPECT_EQ(thin.ghostShots.front().timeMark, 0.0f) << "rebased";
        EXPECT_NEAR(thin.ghostShots.back().timeMark, (count - 1) * 16.6667f, 0.5f) << "the finish stays";
    }
}

TEST(GhostThinning, RoundsToWhatTheEyeCannotTell) {
    const GhostData thin = ThinGhost(GhostData(Recorded(12)), 10);
    const GhostShot& shot = thin.ghostShots[1];
    // Shot 10 was recorded at 1166.667; less the first shot's 1000 that is 166.667, rounded to
    // 167.
    EXPECT_EQ(shot.timeMark, 167.0f);
    EXPECT_EQ(shot.posMark.x, 1.23f);
    EXPECT_EQ(shot.posMark.y, 1.0f);
    EXPECT_EQ(shot.rotMark.w, 0.707f);
    EXPECT_EQ(shot.rotMark.z, 0.707f);
}

} // namespace
} // namespace Pellam
