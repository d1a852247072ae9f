// The autoplay's race report: one line per race, crashes and continues counted from the race's states.

#include "boot/autoplay/RaceWatcher.h"

#include "data/records/PlayerModel.h"
#include "engine/Engine.h"
#include "race/LevelController.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

class RaceWatcherTest : public ::testing::Test {
protected:
    tf::Engine engine;
    PlayerModel player;
    std::vector<RaceResult> reports;
    RaceWatcher watcher{[this](const RaceResult& r) { reports.push_back(r); }};
    LevelController* race = nullptr;
    int flips = 0; ///< the in-race screen's count, run on from earlier races

    RaceWatcherTest() {
        race = &engine.CreateObject("Race").AddComponent<LevelController>();
        player.currentMode = 2;
        player.currentLevel = 5;
        race->_player = &player;
    }
    void Step(bool fail, bool pause = false, FAIL_TYPE type = FAIL_TYPE::CRASH) {
        race->isFail = fail;
        race->isPause = pause;
        race->failType = type;
        watcher.Frame(race, flips);
    }
};

TEST_F(RaceWatcherTest, CountsCrashesAndContinuesAndReportsTheFinishOnce) {
    race->isStart = true;
    flips = 10;
    Step(false);
    Step(true); // crash
    Step(true);
    Step(false);                           // continued
    Step(false, true, FAIL_TYPE::TIME_UP); // time up
    Step(false);                           // extra time taken
    EXPECT_TRUE(reports.empty());
    flips = 12;
    race->isComplete = true;
    race->timeLevel = 41.5f;
    Step(false);
    Step(false); // still on the complete screen: no second line
    ASSERT_EQ(reports.size(), 1u);
    const RaceResult& r = reports.front();
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.mode, 2);
    EXPECT_EQ(r.level, 5);
    EXPECT_EQ(r.crashes, 1);
    EXPECT_EQ(r.revives, 2);
    EXPECT_EQ(r.flips, 2);
    EXPECT_FLOAT_EQ(r.time, 41.5f);
    EXPECT_EQ(watcher.racesEnded(), 1);
}

TEST_F(RaceWatcherTest, ARaceLeftBeforeTheFinishIsReportedUnfinished) {
    race->isStart = true;
    Step(false);
    watcher.Frame(nullptr, 0); // the race scene went away (home from the pause screen)
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports.front().finished);
    EXPECT_FALSE(watcher.racing());
}

TEST_F(RaceWatcherTest, AReplayInTheSameSceneIsANewRace) {
    race->isStart = true;
    race->isComplete = true;
    Step(false);
    race->isComplete = false; // replay
    Step(false);
    race->isComplete = true;
    Step(false);
    EXPECT_EQ(reports.size(), 2u);
}

} // namespace
} // namespace Pellam::test
