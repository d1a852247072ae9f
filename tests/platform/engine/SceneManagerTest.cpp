/*
 * Loads and unloads small registered scenes through a real Engine and checks the order of what
 * happens. Each scene builder creates root objects, whose Recorder components write their hooks
 * into the shared journal, while some tests also collect the manager's events. Asynchronous
 * operations move on only when the test calls Frame, so the number of frames is part of what is
 * checked.
 */
#include "Recorder.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    Journal journal; // both outlive the engine, whose teardown still reports to them
    std::vector<std::string> events;
    Engine engine;

    void SetUp() override {
        // Each scene gets a single root called "<scene>/root" whose Recorder is labelled with the
        // scene's name. The lambda copies only the pointer, which stays valid because it points to
        // a string literal.
        for (const char* name : {"0_MainScene", "1_GarageScene", "2_RaceScene"})
            engine.scenes().Register(name, [this, name](Engine& e, Scene&) {
                e.CreateObject(std::string(name) + "/root").AddComponent<Recorder>(journal, name);
            });
    }
};

TEST_F(SceneManagerTest, HeldActivationStopsProgressAtNineTenthsUntilAllowed) {
    auto op = engine.scenes().LoadSceneAsync("1_GarageScene", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        engine.Frame(1.0f / 60);
        progress.push_back(op->progress());
    }
    // Progress is 0.3 after the first frame and 0.9 after the third, and it stays at 0.9 while
    // activation is held back.
    EXPECT_NEAR(progress[0], 0.3f, 1e-5);
    EXPECT_NEAR(progress[2], 0.9f, 1e-5);
    EXPECT_NEAR(progress[5], 0.9f, 1e-5);
    EXPECT_FALSE(op->isDone());
    // No object of the scene has woken yet, although loading has gone as far as it can.
    EXPECT_TRUE(journal.empty());

    int completed = 0;
    // Added before activation is allowed, so that the handler is in place when the next frame
    // completes the operation.
    op->completed.Add([&](AsyncOperation&) { ++completed; });
    op->allowSceneActivation = true;
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(journal.front(), "1_GarageScene:Awake");
}

TEST_F(SceneManagerTest, AdditiveLoadsKeepScenesInOrderAndUnloadNotifies) {
    engine.scenes().sceneLoaded.Add([&](Scene& s, LoadSceneMode) { events.push_back("loaded " + s.name()); });
    engine.scenes().sceneUnloaded.Add([&](Scene& s) { events.push_back("unloaded " + s.name()); });

    engine.scenes().LoadScene("0_MainScene", LoadSceneMode::Single);
    engine.scenes().LoadSceneAsync("1_GarageScene", LoadSceneMode::Additive);
    for (int i = 0; i < 3; ++i)
        engine.Frame(1.0f / 60);
    ASSERT_EQ(engine.scenes().sceneCount(), 2);
    EXPECT_EQ(engine.scenes().GetSceneAt(1).name(), "1_GarageScene");
    // An additive load adds its scene after the existing ones but does not make it the active
    // scene.
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "0_MainScene");

    // Both requests are made before any frame runs. The events below show the unload finishing
    // before the load.
    engine.scenes().UnloadSceneAsync("1_GarageScene");
    engine.scenes().LoadSceneAsync("2_RaceScene", LoadSceneMode::Additive);
    for (int i = 0; i < 4; ++i)
        engine.Frame(1.0f / 60);
    // The engine starts out with a scene named Untitled, which the Single load replaces. That is
    // why an unload comes first.
    EXPECT_EQ(events,
              (std::vector<std::string>{"unloaded Untitled", "loaded 0_MainScene", "loaded 1_GarageScene",
                                        "unloaded 1_GarageScene", "loaded 2_RaceScene"}));
    EXPECT_EQ(engine.Find("1_GarageScene/root"), nullptr);
    EXPECT_NE(engine.Find("2_RaceScene/root"), nullptr);
    // An unregistered name gives no operation at all, so callers must check the result for null.
    EXPECT_EQ(engine.scenes().LoadSceneAsync("9_Nowhere"), nullptr);
}

TEST_F(SceneManagerTest, SurvivingObjectsOutliveSingleLoads) {
    engine.scenes().LoadScene("0_MainScene");
    SceneObject& router = engine.CreateObject("RouteController");
    engine.DontDestroyOnLoad(router);
    engine.scenes().LoadScene("1_GarageScene");
    // Comparing addresses shows that the very same object survived. The scene that holds it is not
    // included in sceneCount.
    EXPECT_EQ(engine.Find("RouteController"), &router);
    EXPECT_EQ(engine.Find("0_MainScene/root"), nullptr);
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
}

/// Moves its object to the survivors when it wakes, as scene-wide services do.
class Survivor : public Component {
protected:
    // Runs while the manager is still waking the scene's roots, so this root leaves its scene in
    // the middle of that pass.
    void Awake() override { engine().DontDestroyOnLoad(gameObject()); }
};

TEST_F(SceneManagerTest, EveryRootWakesWhenOneMovesToTheSurvivorsWhileWaking) {
    engine.scenes().Register("3_Services", [this](Engine& e, Scene&) {
        e.CreateObject("Loader").AddComponent<Survivor>();
        e.CreateObject("Router").AddComponent<Recorder>(journal, "router");
        e.CreateObject("Canvas").AddComponent<Recorder>(journal, "canvas");
    });
    engine.scenes().LoadScene("3_Services");
    // Loader is the first root. Once it moves away, Router could slide into its place, and a plain
    // walk by index would skip it. Both remaining roots must therefore appear, each with Awake
    // directly followed by OnEnable.
    EXPECT_EQ(journal, (Journal{"router:Awake", "router:OnEnable", "canvas:Awake", "canvas:OnEnable"}));
    EXPECT_EQ(&engine.Find("Loader")->scene(), &engine.scenes().SurvivorScene());
}

} // namespace
} // namespace tf::test
