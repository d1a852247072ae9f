/*
 * Checks the order in which the engine calls component hooks, by letting recorders write lines
 * such as "a:Update" into a shared journal and comparing that with an expected list. The tests
 * advance time by calling Frame themselves and drain the journal between steps, so that a
 * comparison starts from a known point. Components that override only some hooks show that frame
 * calls go to those that need them. The last test leaves the journal aside and looks at world
 * positions, reparenting and sibling order.
 */
#include "Recorder.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

// Shorter than the fixed step of 0.02 s, so some frames have no FixedUpdate. After one frame
// 0.0167 s have passed and no step is due, after two 0.033 s and one is.
constexpr float kFrame = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;

    // For an active object Awake and OnEnable are journaled before this returns, so a test that
    // cares only about later hooks drains the journal first.
    Recorder& Spawn(const std::string& label, SceneObject* parent = nullptr) {
        return engine.CreateObject(label, parent).AddComponent<Recorder>(journal, label);
    }
    /// Journal entries since the last call.
    Journal TakeAll() { return std::exchange(journal, {}); }
    /// The same without FixedUpdate, whose count depends on how frames fall on the 0.02 s steps.
    Journal Take() {
        // The journal is emptied before the filter runs, so the FixedUpdate entries dropped here
        // cannot be fetched afterwards. A test that needs them calls TakeAll instead.
        Journal entries = TakeAll();
        std::erase_if(entries, [](const std::string& e) { return e.ends_with(":FixedUpdate"); });
        return entries;
    }
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeUpdatesThenEveryFrameHook) {
    Spawn("a");
    EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
    engine.Frame(0.02f); // exactly one fixed step
    EXPECT_EQ(TakeAll(), (Journal{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    engine.Frame(0.01f); // no fixed step due yet
    EXPECT_EQ(TakeAll(), (Journal{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    Recorder& spawner = Spawn("a");
    engine.Frame(kFrame);
    // Clears itself after the first call, so later frames do not create another b.
    spawner.onUpdate = [&] {
        Spawn("b");
        spawner.onUpdate = nullptr;
    };
    Take();
    engine.Frame(kFrame);
    // b wakes inside CreateObject, in the middle of a's Update, but gets no Update or LateUpdate
    // in the frame that made it.
    EXPECT_EQ(Take(), (Journal{"a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    engine.Frame(kFrame);
    // The start of b comes ahead of every Update in the frame, even that of a, which is older.
    EXPECT_EQ(Take(), (Journal{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    Recorder& a = Spawn("a");
    Recorder& b = Spawn("b");
    engine.Frame(kFrame);
    // The request comes during a's Update, before b has had its turn in the same frame.
    a.onUpdate = [&] { engine.Destroy(b.gameObject()); };
    Take();
    engine.Frame(kFrame);
    // b still runs this frame; it is torn down after the frame's hooks.
    EXPECT_EQ(Take(), (Journal{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "b:OnDisable",
                               "b:OnDestroy"}));
    EXPECT_EQ(engine.Find("b"), nullptr);
    EXPECT_EQ(engine.LiveComponentCount(), 1u);
}

TEST_F(LifecycleTest, DeactivationCascadesAndReactivationRestoresOnlyOwnFlags) {
    Recorder& parent = Spawn("p");
    Recorder& child = Spawn("c", &parent.gameObject());
    SceneObject& hiddenObject = engine.CreateObject("h", &parent.gameObject());
    // Switched off before the recorder is added, so that adding it does not call Awake.
    hiddenObject.SetActive(false);
    Recorder& hidden = hiddenObject.AddComponent<Recorder>(journal, "h");
    engine.Frame(kFrame);
    Take();

    parent.gameObject().SetActive(false);
    // h is missing because it was never enabled and has nothing to disable.
    EXPECT_EQ(Take(), (Journal{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    // The child keeps its own flag and is inactive only through its parent, which is what lets it
    // come back with the parent.
    EXPECT_TRUE(child.gameObject().activeSelf());

    parent.gameObject().SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p:OnEnable", "c:OnEnable"}));
    // The parent's return does not override h's own flag, which is still off.
    EXPECT_FALSE(hidden.gameObject().activeInHierarchy());

    hidden.gameObject().SetActive(true); // never active before: wakes now, starts next frame
    EXPECT_EQ(Take(), (Journal{"h:Awake", "h:OnEnable"}));
    engine.Frame(kFrame);
    EXPECT_EQ(Take().front(), "h:Start");
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
    Recorder& a = Spawn("a");
    // Comes after the spawn, so Awake and OnEnable have already run, but before the first frame,
    // so Start is still owed.
    a.SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    engine.Frame(kFrame);
    EXPECT_TRUE(Take().empty());
    a.SetEnabled(true);
    engine.Frame(kFrame);
    // The Start that was owed runs in the first frame after enabling, before Update, and Awake is
    // not repeated.
    EXPECT_EQ(Take(), (Journal{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateCopyIsAwakenedAfterItsWholeHierarchyIsBuilt) {
    engine.resources().RegisterTemplate("GameItem/Coin", [&](SceneObject& root) {
        root.AddComponent<Recorder>(journal, "root");
        engine.CreateObject("Shine", &root).AddComponent<Recorder>(journal, "shine");
        // Written last by the builder. If components woke as they were added, their Awake lines
        // would stand before this one.
        journal.push_back("built");
    });
    SceneObject* coin = engine.Instantiate("GameItem/Coin");
    ASSERT_NE(coin, nullptr);
    // The copy takes the last part of the template's path as its name and adds the suffix.
    EXPECT_EQ(coin->name(), "Coin(Clone)");
    EXPECT_EQ(Take(), (Journal{"built", "root:Awake", "root:OnEnable", "shine:Awake", "shine:OnEnable"}));
    EXPECT_NE(coin->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(coin->transform().Find("Shine")->gameObject().name(), "Shine");
    // An unknown template gives null rather than an empty object.
    EXPECT_EQ(engine.Instantiate("GameItem/Missing"), nullptr);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenDisablingAllBeforeAnyOnDestroy) {
    Recorder& parent = Spawn("p");
    Spawn("c", &parent.gameObject());
    engine.Frame(kFrame);
    Take();
    engine.Destroy(parent.gameObject());
    engine.Frame(kFrame);
    // The frame that destroys the objects first runs its usual hooks, so only the last four
    // entries belong to the teardown. There must be at least four for the iterators to be valid.
    const Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(engine.scenes().GetActiveScene().ObjectCount(), 0u);
}

/// Journals the one frame hook it overrides, publicly.
class UpdateOnly : public Component {
public:
    // Holds a reference, so the journal has to outlive the component. The fixture ensures that by
    // declaring it before the engine.
    explicit UpdateOnly(Journal& journal) : journal(journal) {}
    void Update() override { journal.push_back("update-only:Update"); }

private:
    Journal& journal;
};

/// Overrides LateUpdate privately; the class below inherits that override.
class PrivateLate : public Component {
public:
    explicit PrivateLate(Journal& journal) : journal(journal) {}

private:
    // Private access limits who may name the function, not virtual dispatch, so a call through
    // Component still arrives here.
    void LateUpdate() override { journal.push_back("late:LateUpdate"); }
    Journal& journal;
};
// Declares no LateUpdate of its own, so a check that looked at this class alone would miss the
// hook it inherits.
class InheritsPrivateLate : public PrivateLate {
public:
    using PrivateLate::PrivateLate;
};

/// Overrides no frame hook, only Start.
class StartOnly : public Component {
public:
    explicit StartOnly(Journal& journal) : journal(journal) {}

protected:
    void Start() override { journal.push_back("start-only:Start"); }

private:
    Journal& journal;
};

// Five objects are made in the order a, u, l, s, b. Each hook should visit those that override it
// in that order and pass over the rest.
TEST_F(LifecycleTest, FrameHooksReachExactlyTheComponentsThatOverrideThemInLiveOrder) {
    Spawn("a");
    auto& updater = engine.CreateObject("u").AddComponent<UpdateOnly>(journal);
    engine.CreateObject("l").AddComponent<InheritsPrivateLate>(journal);
    engine.CreateObject("s").AddComponent<StartOnly>(journal);
    Spawn("b");
    Take();
    // One whole fixed step, so that FixedUpdate shows up exactly once for each recorder.
    engine.Frame(0.02f);
    EXPECT_EQ(TakeAll(),
              (Journal{"a:Start", "start-only:Start", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update",
                       "update-only:Update", "b:Update", "a:LateUpdate", "late:LateUpdate", "b:LateUpdate"}));
    // Enabled again, it comes after the components that stayed live, as in every hook.
    updater.SetEnabled(false);
    // Switching off and on moves the component to the end of the live order, so its Update now
    // follows that of b instead of standing between a and b.
    updater.SetEnabled(true);
    // Shorter than a fixed step, which keeps FixedUpdate out of the list.
    engine.Frame(0.01f);
    EXPECT_EQ(TakeAll(), (Journal{"a:Update", "b:Update", "update-only:Update", "a:LateUpdate",
                                  "late:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButFramesGoOn) {
    Spawn("a");
    // Lets Start and the first Update pass at normal speed, so the count below covers only frames
    // with time stopped.
    engine.Frame(kFrame);
    engine.SetTimeScale(0);
    Take();
    for (int i = 0; i < 10; ++i)
        engine.Frame(kFrame);
    const Journal seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "a:FixedUpdate"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "a:Update"), 10);
    // Unscaled time ignores the time scale: the first frame and the ten stopped ones add up to 11
    // / 60, about 0.183 s.
    EXPECT_NEAR(engine.time().unscaledTime, 11 * kFrame, 1e-4);
}

TEST_F(LifecycleTest, FindByNameAndTypeSeeOnlyActiveObjects) {
    Recorder& a = Spawn("a");
    EXPECT_EQ(engine.Find("a"), &a.gameObject());
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &a);
    // The object still exists, but both searches must pass over it.
    a.gameObject().SetActive(false);
    EXPECT_EQ(engine.Find("a"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
}

TEST(TransformTest, WorldValuesFollowParentsAndReparentingKeepsWorldPosition) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("parent");
    SceneObject& child = engine.CreateObject("child", &parent);
    parent.transform().localPosition = {10, 0, 0};
    // A quarter turn about z carries the child's local {1, 0, 0} to {0, 1, 0}. Adding the parent's
    // {10, 0, 0} gives the world position {10, 1, 0} expected below.
    parent.transform().SetEulerAngles({0, 0, 90});
    child.transform().localPosition = {1, 0, 0};
    const glm::vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 1, 1e-5);

    // Without a parent the local position has to change from {1, 0, 0} to {10, 1, 0} for the child
    // to stay where it is.
    child.SetParent(nullptr);
    EXPECT_NEAR(glm::distance(child.transform().position(), world), 0, 1e-5);
    EXPECT_EQ(parent.transform().childCount(), 0u);

    SceneObject& first = engine.CreateObject("first", &parent);
    SceneObject& second = engine.CreateObject("second", &parent);
    // Moves second to index 0, which pushes first from 0 to 1.
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(&parent.transform().GetChild(0).gameObject(), &second);
    EXPECT_EQ(first.transform().GetSiblingIndex(), 1u);
}

} // namespace
} // namespace tf::test
