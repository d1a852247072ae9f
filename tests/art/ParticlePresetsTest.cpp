/*
 * Runs the particle presets through a real engine and steps them by hand with Simulate, so the
 * timing is exact and no frame loop is needed. The tests cover a burst's life from start to
 * replay, repeatable random paths, and coins that home in on a target.
 */
#include "art/ParticlePresets.h"
#include "engine/Engine.h"
#include "render/ParticleSystem.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

using namespace tf;

class ParticlePresetsTest : public ::testing::Test {
protected:
    // The engine owns the object and its component, so the returned reference is good only while
    // the fixture lives.
    ParticleSystem& Add(ParticleSystemDef def) {
        return engine.CreateObject("Particles").AddComponent<ParticleSystem>(std::move(def));
    }
    Engine engine;
};

TEST_F(ParticlePresetsTest, OneShotStopsEmittingAndDiesOut) {
    ParticleSystemDef def = ParticlePresets::CrashDust();
    ParticleSystem& p = Add(def);
    EXPECT_TRUE(p.isPlaying()) << "plays on awake";
    p.Simulate(0.05f);
    EXPECT_EQ(p.particles().size(), 24u);
    p.Simulate(0.5f);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.IsAlive());
    // Emission has ended by now, so waiting the longest lifetime once more outlasts even the last
    // particle.
    p.Simulate(def.lifetime.y);
    EXPECT_FALSE(p.IsAlive());
    p.Play();
    p.Simulate(0.05f);
    EXPECT_EQ(p.particles().size(), 24u) << "plays again";
}

TEST_F(ParticlePresetsTest, SameSeedSamePathsAndGravityPullsDown) {
    ParticleSystemDef def = ParticlePresets::WinConfetti();
    ParticleSystem& a = Add(def);
    ParticleSystem& b = Add(def);
    for (int i = 0; i < 30; ++i) {
        a.Simulate(1.0f / 60.0f);
        b.Simulate(1.0f / 60.0f);
    }
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_LT(a.particles()[i].velocity.y, 10.0f);
    }
    def.seed = 2;
    b.SetDef(def);
    // Old particles must go first, so that index 0 below is the one just emitted under the new
    // seed.
    b.Clear();
    b.Emit(1);
    a.SetDef(ParticlePresets::WinConfetti());
    a.Clear();
    a.Emit(1);
    EXPECT_NE(a.particles()[0].velocity, b.particles()[0].velocity);
}

TEST_F(ParticlePresetsTest, CoinsEndAtTheirTarget) {
    const glm::vec3 target{4, 6, 0};
    ParticleSystemDef def = ParticlePresets::FlyingCoins(target);
    // Equal bounds fix the lifetime at one second, whatever the random draw.
    def.lifetime = {1, 1};
    ParticleSystem& p = Add(def);
    p.Simulate(0.01f);
    ASSERT_FALSE(p.particles().empty());
    const glm::vec3 early = p.DrawPosition(p.particles()[0]);
    EXPECT_GT(glm::distance(early, target), 3.0f);
    p.Stop();
    // Brings the age to 0.01 + 0.985 = 0.995 of 1 second: almost at the target, but not yet
    // removed.
    p.Simulate(0.985f);
    ASSERT_FALSE(p.particles().empty());
    EXPECT_LT(glm::distance(p.DrawPosition(p.particles()[0]), target), 0.05f);
}

} // namespace
} // namespace Pellam::test
