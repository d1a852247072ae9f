/*
 * Checks particle emission, ageing and drawing with effects whose outcome can be counted by hand.
 * Most tests start from Plain(), switch on the one thing they look at, and either step a system
 * directly with Simulate, emit by hand, or run engine frames. The counts depend on which bursts
 * and how much of the rate fall inside a step.
 */
#include "engine/Engine.h"
#include "render/ParticleSystem.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

ParticleSystemDef Plain() {
    ParticleSystemDef def;
    // With no rate, particles come only from bursts or Emit. Ranges with equal ends take the
    // chance out of lifetime and speed.
    def.rateOverTime = 0;
    def.lifetime = {1, 1};
    def.startSpeed = {1, 1};
    return def;
}

class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem& Add(ParticleSystemDef def) {
        return engine.CreateObject("Particles").AddComponent<ParticleSystem>(std::move(def));
    }
    Engine engine;
};

TEST_F(ParticleTest, BurstsFireOncePerCycleEvenWhenAStepSpansTheWrap) {
    ParticleSystemDef def = Plain();
    def.duration = 1;
    def.bursts = {{0.0f, 3}, {0.5f, 2}};
    def.lifetime = {10, 10};
    def.maxParticles = 1000;
    ParticleSystem& p = Add(def);
    struct Step {
        float dt;
        std::size_t alive;
    } steps[] = {{0.25f, 3}, {0.25f, 3}, {0.01f, 5}, {1.0f, 10}, {2.5f, 23}};
    // A burst fires when a step moves past its time, not when it ends on it: time 0.5 still has 3
    // and 0.51 has 5. The step to 1.51 passes 1.0 and 1.5, adding 3 + 2. The step to 4.01 passes
    // 2.0, 2.5, 3.0, 3.5 and 4.0, adding 13 for a total of 23.
    for (const Step& s : steps) {
        p.Simulate(s.dt);
        EXPECT_EQ(p.particles().size(), s.alive) << "after a step of " << s.dt;
    }
}

TEST_F(ParticleTest, RateCapAndLifetime) {
    ParticleSystemDef def = Plain();
    def.rateOverTime = 10;
    def.maxParticles = 7;
    def.lifetime = {0.5f, 0.5f};
    ParticleSystem& p = Add(def);
    p.Simulate(0.25f);
    EXPECT_EQ(p.particles().size(), 2u); // 2.5 due, the half carries over
    p.Simulate(0.25f);
    EXPECT_EQ(p.particles().size(), 5u);
    p.Simulate(0.3f);
    EXPECT_EQ(p.particles().size(), 6u) << "the first two died, three more were due";
    // At 10 a second this step has 20 due for 7 places.
    p.Simulate(2.0f);
    EXPECT_EQ(p.particles().size(), 7u) << "capped";
}

TEST_F(ParticleTest, EmissionFollowsTheObjectUpAxis) {
    ParticleSystemDef def = Plain();
    // Without a spread and at speed 1, the velocity is the up axis itself.
    def.coneAngle = 0;
    ParticleSystem& p = Add(def);
    p.transform().localPosition = {5, 0, 0};
    p.transform().SetEulerAngles({0, 0, -90}); // up now points along +x
    p.Emit(1);
    const Particle& first = p.particles()[0];
    EXPECT_TRUE(glm::all(glm::epsilonEqual(first.velocity, glm::vec3(1, 0, 0), 1e-4f)));
    EXPECT_EQ(first.position, glm::vec3(5, 0, 0));
}

TEST_F(ParticleTest, UnscaledParticlesMoveWhileTheGameIsPaused) {
    ParticleSystemDef def = Plain();
    def.bursts = {{0, 1}};
    def.lifetime = {5, 5};
    def.unscaledTime = true;
    ParticleSystem& free = Add(def);
    def.unscaledTime = false;
    ParticleSystem& paused = Add(def);
    // At scale 0 the second system gets no time, while the first sees five frames of 0.1.
    engine.SetTimeScale(0);
    for (int i = 0; i < 5; ++i)
        engine.Frame(0.1f);
    ASSERT_EQ(free.particles().size(), 1u);
    EXPECT_GT(free.particles()[0].age, 0.3f);
    EXPECT_TRUE(paused.particles().empty()) << "scaled time has not advanced to the burst";
}

TEST_F(ParticleTest, DrawsOneCameraFacingQuadPerParticle) {
    ParticleSystemDef def = Plain();
    def.startSize = {2, 2};
    def.startSpeed = {0, 0};
    ParticleSystem& p = Add(def);
    p.Emit(3);
    CameraView view;
    view.right = {0, 0, 1}; // a camera looking along -x
    std::vector<DrawItem> items;
    p.CollectDraws(view, items);
    ASSERT_EQ(items.size(), 1u);
    const Mesh& mesh = *items[0].mesh;
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.TriangleCount(), 6u);
    // The quads span `right`, here z, and y. The three particles stand still at the same point, so
    // the bounds are those of one 2 x 2 quad.
    EXPECT_EQ(mesh.BoundsMax() - mesh.BoundsMin(), glm::vec3(0, 2, 2));
}

} // namespace
} // namespace tf::test
