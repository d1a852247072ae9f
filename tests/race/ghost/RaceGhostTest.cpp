/*
 * Runs one full race with a ghost passed in the request and follows it from start to finish. The
 * ghost must appear before the clock runs, without bodies or colliders, and then move with the
 * race time. Meanwhile the player's own run is recorded, and finishing writes it to the data
 * directory, where the test reads it back.
 */
#include "kits/bike/Bike.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"
#include "race/RaceHarness.h"
#include "race/ghost/GhostFiles.h"
#include "race/ghost/GhostManager.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

namespace fs = std::filesystem;

TEST(RaceGhost, TheRequestsGhostWaitsAtTheStartRidesWithTheClockAndTheFinishSavesTheRun) {
    const fs::path data = fs::temp_directory_path() / "trailflip_race_ghost_data";
    // The folder name is fixed, so leftovers of an earlier run are removed first; an old saved
    // ghost could keep this run from being a best.
    fs::remove_all(data);
    fs::create_directories(data);
    {
        // The harness lives in an inner block so that its engine is gone before the folder is
        // deleted.
        RaceHarness h(FlatLevel(), 2, data.string());
        GhostManager* ghosts = h.engine.FindObjectOfType<GhostManager>();
        ASSERT_NE(ghosts, nullptr) << "the race scene has one";

        RaceRequest request = RaceRequest::Current(h.data->player());
        std::vector<GhostShot> run;
        // The ghost moves 0.1 m per shot, which is 6 m/s.
        for (int i = 0; i < 600; ++i)
            run.push_back({i * 1000.0f / 60.0f, {static_cast<float>(i) * 0.1f, 7.0f, 0.0f}, {1, 0, 0, 0}});
        request.ghosts.push_back(GhostData(run));
        h.race->StartRoutine(h.race->StartLevel(request));
        ASSERT_TRUE(h.StepUntil([&] { return h.Rig() != nullptr; }, 5));
        h.Step(1);
        ASSERT_NE(ghosts->theGhost, nullptr) << "shown from the start";
        EXPECT_TRUE(ghosts->theGhost->GetComponentsInChildren<tf::Rigidbody2D>(true).empty());
        EXPECT_TRUE(ghosts->theGhost->GetComponentsInChildren<tf::Collider2D>(true).empty());
        EXPECT_EQ(ghosts->theGhost->transform().position(), glm::vec3(0, 7, 0));
        EXPECT_TRUE(ghosts->recording);
        EXPECT_TRUE(ghosts->framesList.empty()) << "nothing recorded before the clock runs";

        ASSERT_TRUE(h.StepUntil([&] { return h.race->isStart; }, 5));
        h.input.speedUp = true;
        // Thirty steps are 0.5 s, so the ghost should be near x = 3.
        h.Step(30);
        EXPECT_NEAR(ghosts->theGhost->transform().position().x, 3.0f, 0.25f) << "half a second in";
        ASSERT_GE(ghosts->framesList.size(), 29u);
        const glm::vec2 chassis = h.Rig()->bike()->chassis()->position();
        EXPECT_NEAR(ghosts->framesList.back().posMark.x, chassis.x, 0.5f);

        ASSERT_TRUE(h.StepUntil([&] { return h.race->isComplete; }, 60));
        h.Step(1);
        EXPECT_FALSE(ghosts->recording);
        const float raceTime = h.race->timeLevel;
        const auto saved = LoadSavedGhost(data.string(), 1, 2);
        ASSERT_TRUE(saved) << "the first finish is a best";
        EXPECT_NEAR(GhostSeconds(*saved), raceTime, 0.05f);
    }
    fs::remove_all(data);
}

} // namespace
} // namespace Pellam::test
