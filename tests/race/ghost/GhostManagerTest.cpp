/*
 * Drives a GhostManager frame by frame and checks its replay, its recording and its decision to
 * save. Replay starts from lastReplayList through PlayRecorded, recording runs between StartRecord
 * and StopRecord, and both advance only while gamePlaying is set. Most tests set these public
 * fields directly instead of running a race. The last test builds a finished race by hand to see
 * which results replace the saved ghost.
 */
#include "race/ghost/GhostManager.h"

#include "data/catalogue/LevelModel.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "race/LevelController.h"
#include "race/ghost/GhostFiles.h"
#include "race/ghost/GhostJson.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

/// `count` shots one 60 Hz frame apart, moving 1 m along x per shot, from `startMs`.
std::vector<GhostShot> Shots(int count, float startMs = 5000) {
    // With the default start, shot 3 is marked 5050 ms and lies at x = 3, so x tells how many
    // frames have been replayed. The start is not 0, so replay has to measure time from the first
    // shot.
    std::vector<GhostShot> shots;
    for (int i = 0; i < count; ++i)
        shots.push_back({startMs + i * kFrame * 1000.0f, {static_cast<float>(i), 0, 0}, {1, 0, 0, 0}});
    return shots;
}

// An engine with one GhostManager and its own temporary folders. The member order matters: dir
// feeds the engine's paths, and ghosts refers to a component that the engine owns.
struct GhostWorld {
    fs::path dir = fs::temp_directory_path() /
                   ("trailflip_ghostmgr_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    tf::Engine engine{{(dir / "data").string(), (dir / "content").string(), true}};
    GhostManager& ghosts = engine.CreateObject("GhostManager").AddComponent<GhostManager>();

    GhostWorld() {
        tf::Log::SetEcho(false);
        fs::create_directories(dir / "data");
        // One frame passes here so that the new component has been through its first update before
        // a test uses it.
        engine.Frame(kFrame);
    }
    ~GhostWorld() {
        std::error_code error;
        fs::remove_all(dir, error);
        tf::Log::SetEcho(true);
    }
    void Frames(int n, float seconds = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.Frame(seconds);
    }
};

TEST(GhostManager, AGhostOf120ShotsMovesFor119FramesAndThenHides) {
    GhostWorld w;
    w.ghosts.lastReplayList = Shots(120);
    w.ghosts.PlayRecorded();
    ASSERT_TRUE(w.ghosts.ghostPlaying);
    ASSERT_NE(w.ghosts.theGhost, nullptr);
    EXPECT_EQ(w.ghosts.theGhost->transform().position().x, 0.0f) << "shown at the first shot at once";
    w.ghosts.gamePlaying = true;
    int moving = 0;
    // The break comes before the increment, so moving counts the frames after which the ghost
    // still played. Frame 119 reaches the last shot at x = 119 and frame 120 ends the replay. The
    // limit of 200 stops a replay that never ends.
    for (; moving < 200 && w.ghosts.ghostPlaying; ++moving) {
        w.Frames(1);
        if (!w.ghosts.ghostPlaying) break;
        EXPECT_NEAR(w.ghosts.theGhost->transform().position().x, static_cast<float>(moving + 1), 1e-2f);
    }
    EXPECT_EQ(moving, 119);
    EXPECT_FALSE(w.ghosts.theGhost->activeSelf());
}

TEST(GhostManager, ADisplayFasterThanTheRecordingBlendsBetweenShotsAtTheSameSpeed) {
    GhostWorld w;
    w.Frames(120, kFrame / 2); // the clocks go by the smoothed frame time: let it settle
    w.ghosts.lastReplayList = Shots(60);
    w.ghosts.PlayRecorded();
    w.ghosts.gamePlaying = true;
    // Half a recording frame lies midway between shots 0 and 1, hence x = 0.5.
    w.Frames(1, kFrame / 2);
    EXPECT_NEAR(w.ghosts.theGhost->transform().position().x, 0.5f, 1e-2f);
    // Together with the one before, 42 half frames make 21 recorded frames, so the ghost stands on
    // shot 21.
    w.Frames(41, kFrame / 2);
    EXPECT_NEAR(w.ghosts.theGhost->transform().position().x, 21.0f, 1e-2f);
    EXPECT_EQ(w.ghosts.replayIndex, 21);
}

TEST(GhostManager, TheMasterSwitchHoldsRecordingAndReplay) {
    GhostWorld w;
    w.ghosts.lastReplayList = Shots(60);
    w.ghosts.PlayRecorded();
    tf::SceneObject& bike = w.engine.CreateObject("Bike");
    w.ghosts.StartRecord(&bike.transform());
    // With gamePlaying still false, these ten frames must neither record a shot nor move the
    // ghost.
    w.Frames(10);
    EXPECT_TRUE(w.ghosts.framesList.empty());
    EXPECT_EQ(w.ghosts.theGhost->transform().position().x, 0.0f);
    w.ghosts.gamePlaying = true;
    bike.transform().SetPosition({3, 4, 0});
    w.Frames(2);
    ASSERT_EQ(w.ghosts.framesList.size(), 2u);
    EXPECT_EQ(w.ghosts.framesList[1].posMark, glm::vec3(3, 4, 0));
    EXPECT_NEAR(w.ghosts.framesList[1].timeMark - w.ghosts.framesList[0].timeMark, kFrame * 1000, 0.05f);
    // Only the two frames since the switch count, so the replay is at shot 2 and not at 12.
    EXPECT_NEAR(w.ghosts.theGhost->transform().position().x, 2.0f, 1e-2f);
}

TEST(GhostManager, EmptyOrDamagedGhostsStartNothing) {
    GhostWorld w;
    w.ghosts.PlayRecorded();
    EXPECT_FALSE(w.ghosts.ghostPlaying);
    EXPECT_EQ(w.ghosts.theGhost, nullptr);
    w.ghosts.LoadFromJson(GhostToJson(GhostData(Shots(3))));
    EXPECT_EQ(w.ghosts.lastReplayList.size(), 3u);
    w.ghosts.LoadFromJson("{\"ghostShots\":[{");
    EXPECT_EQ(w.ghosts.lastReplayList.size(), 3u) << "a damaged text keeps the loaded ghost";
    w.ghosts.LoadFromFile();
    EXPECT_EQ(w.ghosts.lastReplayList.size(), 3u) << "no ghost for the level: the list stays";
}

/// A finished race of `seconds` on level 4, whose stored time is `stored`.
struct FinishedRace {
    LevelModel level;
    LevelController& race;
    FinishedRace(GhostWorld& w, float seconds, float stored)
        : race(w.engine.CreateObject("LevelController").AddComponent<LevelController>()) {
        level.ID = 4;
        level.Time = stored;
        // The controller keeps a pointer into this object, so a FinishedRace must stay in place
        // while the race is in use.
        race.CurrentLevel = &level;
        race.request.level = 4;
        race.isStart = true;
        race.isComplete = true;
        race.timeLevel = seconds;
    }
};

TEST(GhostManager, AFinishedRaceSavesItsGhostOnlyWhenItIsANewBest) {
    struct Case {
        const char* what;
        float seconds, stored;
        float savedSeconds; ///< 0: no saved ghost
        bool complete;
        bool saves;
    };
    // A ghost is saved when the race is complete, its time is below the stored one (0 means none)
    // and it also beats the saved ghost. For example, 35 s beats a stored 40 s but not a saved
    // ghost of 30 s, so nothing is written.
    const Case cases[] = {
        {"first finish (stored time 0)", 30, 0, 0, true, true},
        {"faster than the stored time", 30, 31, 0, true, true},
        {"not below the stored time", 31, 31, 0, true, false},
        {"slower than stored", 40, 31, 0, true, false},
        {"not completed", 20, 31, 0, false, false},
        {"below the last time but slower than the saved best", 35, 40, 30, true, false},
        {"faster than the saved best", 25, 40, 30, true, true},
        {"stored time 0 but slower than the saved best", 35, 0, 30, true, false},
    };
    for (const Case& c : cases) {
        // The world is rebuilt for each case and its destructor deletes the folder, so no ghost
        // leaks into the next case.
        GhostWorld w;
        // One shot more than the frame count gives the right length: 30 s needs 1801 shots, which
        // span 1800 frames.
        if (c.savedSeconds > 0)
            SaveGhost((w.dir / "data").string(), 1, 4,
                      GhostData(Shots(static_cast<int>(c.savedSeconds * 60) + 1)));
        FinishedRace finished(w, c.seconds, c.stored);
        finished.race.isComplete = c.complete;
        w.ghosts.StartRecord(nullptr);
        // Recording a single shot by hand marks the new ghost, since a one-shot file cannot be
        // mistaken for the long one saved above.
        w.ghosts.RecordFrame();
        w.ghosts.StopRecord();
        EXPECT_FALSE(w.ghosts.recording);
        const auto saved = LoadSavedGhost((w.dir / "data").string(), 1, 4);
        const bool wrote = saved && saved->ghostShots.size() == 1;
        EXPECT_EQ(wrote, c.saves) << c.what;
    }
}

} // namespace
} // namespace Pellam
