// Main-thread queue, events, prefs and the frame clock.
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "tween/TweenManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace tf::test {
namespace {

// Marks one frame after its start, which reveals the frame in which the queue started it.
Routine MarkNextFrame(int& marks) {
    co_await NextFrame{};
    ++marks;
}

TEST(MainThreadQueueTest, ItemsFromOtherThreadsRunOnTheNextFrameInOrder) {
    Engine engine;
    std::vector<int> order;
    int routineMarks = 0;
    std::thread worker([&] {
        // Each item copies its i but shares order by reference. The vector needs no lock, because
        // the items run inside Frame, after the worker has been joined.
        for (int i = 0; i < 100; ++i)
            engine.mainThread().Enqueue([&order, i] { order.push_back(i); });
        engine.mainThread().EnqueueRoutine([&] { return MarkNextFrame(routineMarks); });
    });
    worker.join();
    // Enqueue must only store the item. Running it at once would have filled the vector from the
    // worker thread.
    EXPECT_TRUE(order.empty());
    engine.Frame(1.0f / 60);
    ASSERT_EQ(order.size(), 100u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // The first frame starts the routine, whose NextFrame wait then lasts until the second.
    EXPECT_EQ(routineMarks, 0);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(routineMarks, 1);
}

TEST(EngineTweenTest, UnscaledTweensRunWhileTimeScaleIsZeroAndScaledOnesWait) {
    Engine engine;
    float popup = 0, world = 0;
    engine.tweens().To(&popup, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    engine.tweens().To(&world, 1.0f, 0.5f).SetEase(Ease::Linear);
    engine.SetTimeScale(0);
    // 15 frames at 60 per second make 0.25 s, half of the 0.5 s tween, so the linear popup stands
    // at 0.5.
    for (int i = 0; i < 15; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_NEAR(popup, 0.5f, 0.01f);
    EXPECT_EQ(world, 0.0f);
}

TEST(EventTest, HandlerRemovingItselfOrAddingOthersDuringRaiseIsSafe) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared before the handler, which captures it by reference. It gets its value when Add
    // returns, in time for the first Raise.
    EventHandle self = 0;
    self = event.Add([&](int v) {
        calls.push_back("self " + std::to_string(v));
        event.Remove(self);
        // A handler added during a raise first runs in the next one, so "late 1" never appears.
        event.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    int owner = 0;
    // The address of owner serves as a key, by which RemoveAll later finds this handler.
    event.Add([&](int v) { calls.push_back("owned " + std::to_string(v)); }, &owner);
    event.Raise(1);
    event.RemoveAll(&owner);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "owned 1", "late 2"}));
}

TEST(FrameClockTest, ClampsLongFramesAndCountsFixedStepsWithInterpolation) {
    FrameClock clock;
    // Two steps with half a step left over means a fixed step of 0.02 s: 0.05 / 0.02 = 2.5.
    EXPECT_EQ(clock.BeginFrame(0.05f), 2);
    EXPECT_NEAR(clock.time().interpolation, 0.5f, 1e-4);
    // 0.3333 + 0.01 = 0.3433 s, which holds 17 steps of 0.02 s and leaves about 0.0033 s.
    EXPECT_EQ(clock.BeginFrame(10.0f), 17); // clamped to a third of a second, plus the half step left
    EXPECT_NEAR(clock.time().unscaledDeltaTime, 1.0f / 3.0f, 1e-6);
    clock.time().timeScale = 0.5f;
    // Scaled time drives the steps: 0.04 * 0.5 = 0.02 s, plus the 0.0033 s left over, gives one
    // step.
    EXPECT_EQ(clock.BeginFrame(0.04f), 1);
    EXPECT_NEAR(clock.time().deltaTime, 0.02f, 1e-6);
}

TEST(PrefsTest, SurvivesRestartAndDamagedFileFallsBackToEmptyKeepingACopy) {
    const auto dir = std::filesystem::temp_directory_path() / ("tf-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.json").string();
    {
        Prefs prefs(path);
        prefs.SetInt("LevelRate", 3);
        prefs.SetFloat("Volume", 0.5f);
        prefs.SetString("Name", "Rider");
        // Save is called before the object goes out of scope, and the next Prefs has to get its
        // values from disk.
        ASSERT_TRUE(prefs.Save());
    }
    {
        Prefs prefs(path);
        EXPECT_EQ(prefs.GetInt("LevelRate"), 3);
        EXPECT_FLOAT_EQ(prefs.GetFloat("Volume"), 0.5f);
        EXPECT_EQ(prefs.GetString("Name"), "Rider");
        EXPECT_EQ(prefs.GetInt("Name", -1), -1); // wrong type reads as missing
    }
    std::ofstream(path) << "{ not json";
    // Must exist before the Prefs below, which reports the damage while it is being constructed.
    LogCapture log;
    Prefs damaged(path);
    EXPECT_FALSE(damaged.HasKey("LevelRate"));
    EXPECT_TRUE(log.Contains("damaged"));
    // The unreadable file is kept under a new name, so its contents aren't lost when the prefs
    // start out empty.
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tf::test
