/*
 * Runs small scenes through the physics world and checks how bodies and scene objects stay in
 * step. Most tests place objects, step a known number of frames, and compare body poses with
 * transforms in both directions: physics writes moved bodies out, and a transform changed by hand
 * teleports its body. Others cover trigger hooks through a shared journal, layer masks, raycasts,
 * joints, substeps and lifetimes. Gravity is switched off where an expected position has to follow
 * from velocity alone. Bad shapes and numbers are fed in to show that they are logged and dropped
 * before Box2D sees them.
 */
#include "PhysicsTestWorld.h"
#include "engine/Log.h"

#include <box2d/box2d.h>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace tf::test {
namespace {

using Journal = std::vector<std::string>;

class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsTestWorld w;
    Journal journal;

    TriggerProbe& Probe(SceneObject& object) { return object.AddComponent<TriggerProbe>(journal); }
    // Empties the journal while returning it, so each check sees just the hooks since the last
    // one.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(PhysicsWorldTest, FallingBodyMovesItsObjectOnEachStep) {
    Rigidbody2D& box = w.Box("box", {0, 10});
    // With two substeps per step this is 100 substeps of 0.01 s: 9.81 * 0.0001 * 5050 = 4.95 m,
    // within the tolerance around 4.9.
    w.Seconds(1.0f);
    // Free fall for 1 s: about 4.9 m (Box2D integrates semi-implicitly, a little more).
    EXPECT_NEAR(box.position().y, 10.0f - 4.9f, 0.15f);
    EXPECT_FLOAT_EQ(box.transform().position().y, box.position().y);
    EXPECT_NEAR(box.velocity().y, -9.81f, 0.05f);
}

TEST_F(PhysicsWorldTest, BoxComesToRestOnGround) {
    w.Ground(0);
    Rigidbody2D& box = w.Box("box", {0, 2});
    w.Seconds(3.0f);
    // The ground's surface is at 0 and the box is 1 m high, so its centre rests at 0.5.
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
    EXPECT_FALSE(box.IsAwake());
}

TEST_F(PhysicsWorldTest, MovedTransformTeleportsItsBodyAndChildBodies) {
    SceneObject& root = w.engine.CreateObject("root");
    SceneObject& child = w.engine.CreateObject("child", &root);
    child.transform().localPosition = {1, 0, 0};
    Rigidbody2DDef still;
    // Without gravity the teleport is the sole cause of movement, which allows the tight tolerance
    // below.
    still.gravityScale = 0;
    Rigidbody2D& body = child.AddComponent<Rigidbody2D>(still);
    child.AddComponent<Collider2D>();
    // One step while nothing has moved, so the later change of the root is a change against a
    // known pose.
    w.Steps(1);
    // Only the parent is touched: the child's local (1, 0) then lies at (11, 5), and its body has
    // to notice although its own local position is unchanged.
    root.transform().localPosition = {10, 5, 0};
    w.Steps(1);
    EXPECT_NEAR(body.position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(body.position().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, MovingAGrandparentAfterQuietStepsTeleportsTheBody) {
    SceneObject& root = w.engine.CreateObject("root");
    SceneObject& mid = w.engine.CreateObject("mid", &root);
    SceneObject& leaf = w.engine.CreateObject("leaf", &mid);
    mid.transform().localPosition = {1, 0, 0};
    Rigidbody2DDef still;
    still.gravityScale = 0;
    Rigidbody2D& body = leaf.AddComponent<Rigidbody2D>(still);
    leaf.AddComponent<Collider2D>();
    w.Steps(10); // nothing moves: the link keeps finding its own write
    // The quarter turn about the root takes the leaf from (1, 0) to (0, 1) and turns it by 90
    // degrees as well.
    root.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    w.Steps(1);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(body.angle(), glm::radians(90.0f), 1e-4f);
}

TEST_F(PhysicsWorldTest, BodyUnderAnotherMovingBodyIsWrittenThroughItsParentsNewPose) {
    Rigidbody2DDef free;
    free.gravityScale = 0;
    Rigidbody2D& carrier = w.Box("carrier", {0, 0}, {1, 1}, free);
    SceneObject& rider = w.engine.CreateObject("rider", &carrier.gameObject());
    rider.transform().localPosition = {0, 3, 0};
    Rigidbody2D& own = rider.AddComponent<Rigidbody2D>(free);
    rider.AddComponent<Collider2D>();
    // The carrier both moves and spins, so a rider written through the carrier's old pose would be
    // visibly off in x and y.
    carrier.SetVelocity({10, 0});
    carrier.SetAngularVelocity(1.0f);
    own.SetVelocity({0, 1});
    for (int i = 0; i < 20; ++i) {
        w.Steps(1);
        // The world position is worked out through the parent, so it matches the body only if the
        // local pose was computed from the carrier's pose of this same step.
        const glm::vec3 seen = rider.transform().position();
        EXPECT_NEAR(seen.x, own.position().x, 1e-4f) << "step " << i;
        EXPECT_NEAR(seen.y, own.position().y, 1e-4f) << "step " << i;
    }
    EXPECT_NEAR(own.position().x, 0.0f, 1e-4f) << "the child body goes its own way";
    // 20 steps of 0.02 s at 1 m/s add 0.4 m to the starting height of 3.
    EXPECT_NEAR(own.position().y, 3.4f, 1e-3f);
}

TEST_F(PhysicsWorldTest, BodyMadeAfterItsMovingParentsBodyFollowsTheParentsNewPose) {
    // Links write in the order bodies were made: a sibling, the carrier, then the body checked. The
    // pass meets the carrier's pose with the sibling, before the carrier moves; the last body must
    // be written through the moved carrier all the same.
    Rigidbody2DDef free;
    free.gravityScale = 0;
    SceneObject& carrier = w.engine.CreateObject("carrier");
    auto child = [&](float x) -> SceneObject& {
        SceneObject& c = w.engine.CreateObject("child", &carrier);
        c.transform().localPosition = {x, 2, 0};
        c.AddComponent<Rigidbody2D>(free).SetVelocity({0, 1}); // moving, so written every step
        c.AddComponent<Collider2D>();
        return c;
    };
    // The order of these calls is the test: one child's body before the carrier's and one after
    // it. Grouping the calls differently would no longer cover the case.
    child(-2);
    Rigidbody2D& carrierBody = carrier.AddComponent<Rigidbody2D>(free);
    carrier.AddComponent<Collider2D>();
    SceneObject& last = child(2);
    for (int i = 0; i < 10; ++i) {
        // Moving after a still step, the carrier's pose changes where the last body last saw it still.
        const bool moving = i % 2 == 1;
        // Even steps stand still and odd ones move, so the carrier changes between rest and motion
        // on each pass.
        carrierBody.SetVelocity({moving ? 10.0f : 0.0f, 0});
        carrierBody.SetAngularVelocity(moving ? 1.0f : 0.0f);
        w.Steps(1);
        const glm::vec3 seen = last.transform().position();
        const glm::vec2 body = last.GetComponent<Rigidbody2D>()->position();
        EXPECT_NEAR(seen.x, body.x, 1e-4f) << "step " << i;
        EXPECT_NEAR(seen.y, body.y, 1e-4f) << "step " << i;
    }
}

TEST_F(PhysicsWorldTest, AsleepBodyWaitsForATouchAndSleepStopsABody) {
    w.Ground(0);
    Rigidbody2DDef asleep;
    asleep.startAsleep = true;
    Rigidbody2D& waiting = w.Box("waiting", {0, 3}, {1, 1}, asleep);
    // Placed 5 m aside so that it cannot touch the sleeping box and wake it.
    Rigidbody2D& falling = w.Box("falling", {5, 3});
    w.Seconds(0.5f);
    EXPECT_FALSE(waiting.IsAwake());
    EXPECT_FLOAT_EQ(waiting.position().y, 3.0f) << "asleep in the air until touched";
    // Half a second of free fall is about 1.2 m, which brings it from 3 to roughly 1.8.
    EXPECT_LT(falling.position().y, 2.0f);
    falling.Sleep();
    const float stopped = falling.position().y;
    w.Seconds(0.5f);
    EXPECT_FALSE(falling.IsAwake());
    EXPECT_FLOAT_EQ(falling.position().y, stopped);
    // It starts 1 m clear of the sleeping box, whose top is at 3.5, and reaches it well within the
    // two seconds.
    w.Box("dropped", {0, 5});
    w.Seconds(2.0f);
    EXPECT_NEAR(waiting.position().y, 0.5f, 0.05f) << "the box dropped on it woke it";
}

TEST_F(PhysicsWorldTest, Box2DStepsWithoutReadingTheClock) {
    w.Ground(0);
    // Boxes close together land on each other and the ground, which gives the solver contacts to
    // work on.
    for (int i = 0; i < 20; ++i)
        w.Box("box " + std::to_string(i),
              {0.1f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i)});
    w.Seconds(0.5f);
    const b2Profile& profile = w.world.box2d().GetProfile();
    EXPECT_EQ(profile.step, 0.0f) << "the program's b2Timer replaces the library's profiling clock";
    EXPECT_EQ(profile.solve, 0.0f);
}

TEST_F(PhysicsWorldTest, SwitchedOffBodyCatchesUpWithItsObjectWhenSwitchedOn) {
    Rigidbody2DDef still;
    still.gravityScale = 0;
    Rigidbody2D& body = w.Box("box", {0, 0}, {1, 1}, still);
    w.Steps(1);
    body.SetSimulated(false);
    // The object moves while its body is out of the world, and the steps that follow must neither
    // apply this move nor undo it.
    body.transform().localPosition = {4, 2, 0};
    w.Steps(3);
    EXPECT_FLOAT_EQ(body.position().x, 0.0f) << "out of the world, the body waits";
    // Switching on applies the waiting pose at once; the position is checked before another step
    // runs.
    body.SetSimulated(true);
    EXPECT_NEAR(body.position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(body.position().y, 2.0f, 1e-5f);
    // A further step confirms that the object keeps the new place instead of being written back to
    // the old one.
    w.Steps(1);
    EXPECT_NEAR(body.transform().position().x, 4.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, TeleportKeepsAngleContinuousForJoints) {
    Rigidbody2DDef still;
    still.gravityScale = 0;
    Rigidbody2D& body = w.Box("box", {0, 0}, {1, 1}, still);
    body.SetAngularVelocity(20.0f);
    // One second at 20 rad/s is about 20 rad, a little over three turns, so an angle rebuilt from
    // the rotation alone would come back smaller by several turns.
    w.Seconds(1.0f); // spun past several turns
    const float before = body.angle();
    body.transform().localPosition += glm::vec3(3, 0, 0);
    w.Steps(1);
    // The step after the teleport still turns the body by 20 * 0.02 = 0.4 rad.
    EXPECT_NEAR(body.angle(), before + 20.0f * 0.02f, 0.05f); // no 2π jump
}

TEST_F(PhysicsWorldTest, InterpolatedBodyLagsBetweenSteps) {
    Rigidbody2DDef moving;
    moving.gravityScale = 0;
    moving.interpolation = RigidbodyInterpolation2D::Interpolate;
    Rigidbody2D& body = w.Box("box", {0, 0}, {1, 1}, moving);
    body.SetVelocity({10, 0});
    w.Steps(5);
    const float physics = body.position().x;
    w.engine.Frame(0.01f); // half a step: no step runs, the frame sits halfway between two steps
    EXPECT_FLOAT_EQ(body.position().x, physics);
    // At 10 m/s a step covers 0.2 m, so halfway between the last two steps the drawn object is 0.1
    // m behind its body.
    EXPECT_NEAR(body.transform().position().x, physics - 0.1f, 1e-4f);
}

TEST_F(PhysicsWorldTest, TriggerEnterStayExitReachBothObjects) {
    Collider2D& zone = w.Trigger("zone", {0, 0}, {2, 2});
    Probe(zone.gameObject());
    Rigidbody2DDef flying;
    flying.gravityScale = 0;
    Rigidbody2D& box = w.Box("box", {-3, 0}, {0.5f, 0.5f}, flying);
    Probe(box.gameObject());
    box.SetVelocity({25, 0}); // 0.5 m per step: overlapping from step 4 to step 9
    int steps = 0;
    // Stops at the first hook, so the check does not hang on the exact step of contact; the bound
    // of 10 ends the loop if none comes. From -3, four steps reach x = -1, where the 0.25 m
    // half-width overlaps the zone's edge.
    for (; journal.empty() && steps < 10; ++steps)
        w.Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone:Enter:box", "box:Enter:zone"}));
    w.Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone:Stay:box", "box:Stay:zone"}));
    // Enough steps to leave: the box clears the zone once its centre is past 1.25, which is step 9
    // at x = 1.5.
    w.Steps(8);
    Journal later = Take();
    ASSERT_GE(later.size(), 2u);
    EXPECT_EQ(later[later.size() - 2], "zone:Exit:box");
    EXPECT_EQ(later.back(), "box:Exit:zone");
    // Touching without a break must not be reported as a second entry.
    EXPECT_EQ(std::count_if(later.begin(), later.end(),
                            [](const std::string& e) { return e.find("Enter") != std::string::npos; }),
              0);
}

TEST_F(PhysicsWorldTest, HooksRunAfterTheStepWithPosesWritten) {
    Collider2D& zone = w.Trigger("zone", {0, 0}, {2, 2});
    TriggerProbe& probe = Probe(zone.gameObject());
    Rigidbody2D& box = w.Box("box", {0, 3}, {0.5f, 0.5f});
    // Without this flag the test would pass if the hook did not run at all.
    bool checked = false;
    probe.onEnter = [&](Collider2D&) {
        EXPECT_FALSE(w.world.IsStepping());
        EXPECT_FLOAT_EQ(box.transform().position().y, box.position().y);
        checked = true;
    };
    w.Seconds(1.0f);
    EXPECT_TRUE(checked);
}

TEST_F(PhysicsWorldTest, DestroyingAndDisablingInsideTriggerHookIsSafe) {
    Collider2D& zone = w.Trigger("zone", {0, 0}, {4, 2});
    TriggerProbe& probe = Probe(zone.gameObject());
    // Both boxes have the same height and size, so they enter in the same step and two calls are
    // due when the first one runs.
    w.Box("a", {-1, 1.2f}, {0.5f, 0.5f});
    w.Box("b", {1, 1.2f}, {0.5f, 0.5f});
    Journal order;
    probe.onEnter = [&](Collider2D& other) {
        // Destruction waits for the end of the frame, which is why other can still be used on the
        // next line.
        w.engine.Destroy(other.gameObject());           // the object goes at the end of the frame
        other.attachedRigidbody()->SetSimulated(false); // its body leaves the world now
        zone.gameObject().SetActive(false);             // no further calls for this trigger
        // The task is queued during the hook and runs after it returns, so "hook" comes first in
        // the order.
        w.world.RunAfterStep([&] { order.push_back(w.world.IsStepping() ? "inside" : "after"); });
        order.push_back("hook");
    };
    w.Seconds(0.5f);
    ASSERT_EQ(journal.size(), 1u); // a and b entered in the same step; only the first was delivered
    EXPECT_EQ(order, (Journal{"hook", "after"}));
    // The text after the last colon is the other object's name: "zone:Enter:a" gives "a". Which
    // box came first is left open.
    const std::string gone = journal.front().substr(journal.front().rfind(':') + 1);
    EXPECT_EQ(w.engine.Find(gone), nullptr);
    EXPECT_NE(w.engine.Find(gone == "a" ? "b" : "a"), nullptr);
    w.Seconds(0.5f);
}

TEST_F(PhysicsWorldTest, IgnoredLayersFallThrough) {
    w.world.IgnoreLayerCollision(0, 3);
    w.Ground(0, 50, 3);
    Rigidbody2D& box = w.Box("box", {0, 2});
    w.Seconds(1.0f);
    EXPECT_LT(box.position().y, -1.0f);
    EXPECT_TRUE(w.world.LayersCollide(3, 1));
    // The pair was set as (0, 3) and is asked for as (3, 0): the rule holds in both directions.
    EXPECT_FALSE(w.world.LayersCollide(3, 0));
}

TEST_F(PhysicsWorldTest, RaycastFindsNearestSolidOnMask) {
    w.Ground(0, 50, 2);
    // The trigger lies across the ray at y = 4.5 to 5.5, so a hit at 0 shows that rays pass
    // through triggers.
    w.Trigger("zone", {0, 5}, {4, 1});
    const auto hit = w.world.Raycast({0, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // The mask has each bit set but that of layer 2, the ground's layer. The next ray ends at y =
    // 5, well short of the ground.
    EXPECT_FALSE(w.world.Raycast({0, 10}, {0, -1}, 20, ~(1u << 2)).has_value());
    EXPECT_FALSE(w.world.Raycast({0, 10}, {0, -1}, 5).has_value());
}

TEST_F(PhysicsWorldTest, ShapesBox2DWouldAbortOnAreLoggedAndLeftOut) {
    struct Bad {
        const char* what;
        Shape2D shape;
    };
    // Box2D asserts on chain points closer than its slop of 0.005 m; the gaps here are 0.003 and
    // about 0.0022, the second between the last point and the first. Nine points exceed its limit
    // of eight per polygon.
    const Bad cases[] = {
        {"tiny edge", ChainShape2D{{{0, 0}, {1, 0}, {1.003f, 0}, {0, 1}}, true}},
        {"closing edge", ChainShape2D{{{0, 0}, {1, 0}, {1, 1}, {0.002f, 0.001f}}, true}},
        {"collinear polygon", PolygonShape2D{{{0, 0}, {1, 0}, {2, 0}}}},
        {"too many points", PolygonShape2D{std::vector<glm::vec2>(9, glm::vec2(0))}},
        {"zero box", BoxShape2D{{0, 1}, 0}},
    };
    for (const Bad& bad : cases) {
        LogCapture log;
        SceneObject& object = w.engine.CreateObject(bad.what);
        Collider2DDef def;
        def.shape = bad.shape;
        Collider2D& collider = object.AddComponent<Collider2D>(def);
        EXPECT_FALSE(collider.HasFixtures()) << bad.what;
        EXPECT_TRUE(log.Contains("[Physics] collider on")) << bad.what;
    }
    // The colliders stay in the scene without fixtures, and stepping has to cope with them.
    w.Steps(2);
}

TEST_F(PhysicsWorldTest, NotANumberInputsAreDroppedInsteadOfAbortingBox2D) {
    w.Ground(0);
    Rigidbody2D& box = w.Box("box", {0, 2});
    w.Steps(5);
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Four separate ways in are tried: velocity, impulse, pose and the object's transform. Each
    // has to be stopped, as one bad value in the solver spreads to the bodies it touches.
    box.SetVelocity({nan, 0});
    box.ApplyAngularImpulse(nan);
    box.SetPose({0, nan}, 0);
    box.transform().localPosition.x = nan; // game code computed garbage
    w.Steps(5);
    EXPECT_TRUE(log.Contains("not a number"));
    EXPECT_TRUE(std::isfinite(box.position().x));
    // Writing the whole position replaces the bad x, after which the box falls to the ground like
    // any other.
    box.transform().localPosition = {3, 2, 0}; // a sane move later still works
    w.Seconds(2.0f);
    EXPECT_NEAR(box.position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, JointHandleEmptiesWhenItsBodyGoes) {
    Rigidbody2D& a = w.Box("a", {0, 0});
    Rigidbody2D& b = w.Box("b", {1, 0});
    b2RevoluteJointDef def;
    def.Initialize(&a.body(), &b.body(), b2Vec2(0.5f, 0));
    JointHandle joint = w.world.CreateJoint(def);
    // Moving hands the joint over and leaves the first handle empty, so just one handle can free
    // it.
    JointHandle moved = std::move(joint);
    EXPECT_FALSE(joint);
    // Box2D destroys a joint together with either of its bodies, so the handle has to learn of it
    // or Reset would free the joint twice.
    w.engine.Destroy(b.gameObject());
    w.Steps(1);
    EXPECT_FALSE(moved);
    moved.Reset(); // nothing left to free
}

/// Asks for fine steps from FixedUpdate while `asking` is set.
struct FineStepAsker : Component {
    bool asking = false;
    void FixedUpdate() override {
        // The request is made inside the fixed step it concerns, before the physics of that step
        // runs.
        if (asking) PhysicsWorld::Find(engine())->RequestFineSteps();
    }
};

TEST(PhysicsWorldSubSteps, CalmStepsUnlessAComponentAsksForFineOnesInThatStep) {
    Engine engine;
    PhysicsWorldDef def;
    def.subSteps = 2;
    def.calmSubSteps = 1;
    PhysicsWorld world(engine, def);
    auto& asker = engine.CreateObject("asker").AddComponent<FineStepAsker>();
    std::vector<int> taken;
    // Two asking steps in a row show that a request can be renewed, and the final quiet one that
    // it does not linger.
    for (bool ask : {false, true, true, false}) {
        asker.asking = ask;
        engine.Frame(0.02f);
        taken.push_back(world.LastSubSteps());
    }
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 2, 1})) << "a request lasts one fixed step";

    Engine plain;
    // A second engine with its own world keeps the request and settings above from affecting the
    // defaults.
    PhysicsWorld defaults(plain);
    plain.Frame(0.02f);
    EXPECT_EQ(defaults.LastSubSteps(), 2) << "without a calm setting every step is fine";
}

TEST(PhysicsWorldLifetime, WorldMayGoBeforeTheEngine) {
    Engine engine;
    // Held by pointer so that it can be destroyed before the engine, against the usual order of
    // locals.
    auto world = std::make_unique<PhysicsWorld>(engine);
    SceneObject& object = engine.CreateObject("box");
    Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
    object.AddComponent<Collider2D>();
    engine.Frame(0.02f);
    world.reset();
    EXPECT_EQ(PhysicsWorld::Find(engine), nullptr);
    // The body component outlives its world, so a query has to answer with zero instead of
    // reaching into a freed Box2D body.
    EXPECT_EQ(body.mass(), 0.0f);
    engine.Frame(0.02f); // components without a world stay quiet
}

} // namespace
} // namespace tf::test
