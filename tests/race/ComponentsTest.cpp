/*
 * Checks the follow camera and the engine sound against real physics bodies, stepped in fixed
 * frames of a sixtieth of a second. Both turn speed into output: the camera averages the tracked
 * body's velocity over its recent Follow calls to set its offset, and the sound maps the bike's
 * speed to pitch and volume. Follow is called by hand, so a test decides exactly how many samples
 * the average holds.
 */
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/bike/Bike.h"
#include "kits/bike/BikeBuilder.h"
#include "kits/bike/BikeRig.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"
#include "race/camera/VX_CameraFollow.h"
#include "race/sound/VX_BikeSound.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

// The engine is declared first because the physics world is built on it and must be destroyed
// before it. Log echo is a global setting, off while a World lives.
struct World {
    tf::Engine engine;
    tf::PhysicsWorld physics{engine, {{0.0f, 0.0f}}};
    World() { tf::Log::SetEcho(false); }
    ~World() { tf::Log::SetEcho(true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    }
};

tf::Rigidbody2D& Body(World& w, tf::RigidbodyInterpolation2D interpolation, glm::vec2 velocity) {
    tf::Rigidbody2DDef def;
    def.interpolation = interpolation;
    auto& body = w.engine.CreateObject("Torso").AddComponent<tf::Rigidbody2D>(def);
    body.SetVelocity(velocity);
    return body;
}

TEST(CameraFollowOnBodies, FollowsAnInterpolatingBodyOnly) {
    World w;
    tf::Transform& camera = w.engine.CreateObject("Camera").transform();
    camera.SetPosition({100, 100, 100});
    VX_CameraFollow follow;
    follow.SetCameraToMove(&camera);
    follow.SetObjectToTrack(&Body(w, tf::RigidbodyInterpolation2D::None, {13, 0}));
    w.Frames(5);
    follow.Follow();
    EXPECT_EQ(camera.position(), glm::vec3(100, 100, 100)) << "a body without interpolation leaves it";

    tf::Rigidbody2D& moving = Body(w, tf::RigidbodyInterpolation2D::Interpolate, {13, 0});
    follow.SetObjectToTrack(&moving);
    // Empties the average so that the next call sees only the new body's 13 m/s and reaches the
    // full offset at once.
    follow.velocityAverage.Clear();
    follow.Follow();
    const glm::vec3 expected = moving.transform().position() + glm::vec3(0, 2, -5.5f);
    EXPECT_NEAR(glm::distance(camera.position(), expected), 0.0f, 1e-3f) << "13 m/s: 2 up and 5.5 back";
}

TEST(CameraFollowOnBodies, TheZoomEasesOverThirtyStepsAfterARespawn) {
    World w;
    tf::Transform& camera = w.engine.CreateObject("Camera").transform();
    VX_CameraFollow follow;
    follow.SetCameraToMove(&camera);
    follow.SetObjectToTrack(&Body(w, tf::RigidbodyInterpolation2D::Interpolate, {13, 0}));
    // Thirty calls fill the whole window with 13 m/s samples, which puts the height offset at 2.
    for (int i = 0; i < 30; ++i)
        follow.Follow();
    EXPECT_NEAR(follow.offset.y, 2.0f, 1e-4f);

    tf::Rigidbody2D& respawned = Body(w, tf::RigidbodyInterpolation2D::Interpolate, {0, 0});
    follow.SetObjectToTrack(&respawned);
    follow.Follow();
    // The height is 1 at rest and 2 at 13 m/s. Changing the target keeps the old samples, so one
    // still sample among 30 gives 1 + 29/30, about 1.967. After 29 more calls the old ones are
    // gone and it is 1.
    EXPECT_NEAR(follow.offset.y, 1.0f + 29.0f / 30.0f, 1e-4f) << "29 samples of the old bike remain";
    for (int i = 0; i < 29; ++i)
        follow.Follow();
    EXPECT_NEAR(follow.offset.y, 1.0f, 1e-4f);

    w.engine.Destroy(respawned.gameObject());
    w.Frames(1);
    EXPECT_FALSE(follow.HasValidTargets()) << "a destroyed body is no target";
    // Nothing is asserted afterwards: the call only has to return with its target gone.
    follow.Follow();
}

TEST(BikeSound, IdlesAtMinimumPitchAndSilentAndRisesToMaxPitch) {
    World w;
    tf::AudioSystem audio(w.engine, tf::MakeNullAudioDevice());
    tf::SceneObject& root = w.engine.CreateObject("Bike");
    tf::BuildBikeRig(root, {});
    auto& source = root.AddComponent<tf::AudioSource>();
    auto& sound = root.AddComponent<VX_BikeSound>();
    sound.engineSoundOn = &source;
    w.Frames(2);
    EXPECT_FLOAT_EQ(source.pitch(), 0.75f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);

    tf::Bike& bike = *root.GetComponent<tf::Bike>();
    // Giving bike and rider the same velocity keeps the bodies from dragging on each other during
    // the frame that the sound reads.
    for (tf::Rigidbody2D* body : root.GetComponentsInChildren<tf::Rigidbody2D>()) // bike and rider
        body->SetVelocity({bike.maxSpeed(), 0});
    w.Frames(1);
    EXPECT_NEAR(source.pitch(), 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f) << "the source caps it at 1";
}

} // namespace
} // namespace Pellam
