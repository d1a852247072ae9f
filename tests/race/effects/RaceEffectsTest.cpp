/*
 * Rides simulated races and checks that each particle effect fires when the bike's state calls for
 * it and stays quiet otherwise. A test builds an EffectsRace, starts it, sets the input or moves
 * the bike, and steps. It then reads two things from RaceEffects: the tally, which says what was
 * triggered, and the live particle counts, which say what was emitted. The last test compares a
 * ride with the component to one without it, so that effects cannot alter physics.
 */
#include "race/effects/RaceEffects.h"

#include "../RaceHarness.h"
#include "kits/bike/Bike.h"
#include "physics/Rigidbody2D.h"
#include "render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

using test::FlatLevel;
using test::RaceHarness;

// A harness with RaceEffects already in the scene before the test calls Start(). The quality level
// is set before the component is added, so it is in place from the component's first moment.
struct EffectsRace : RaceHarness {
    explicit EffectsRace(const LevelRecipe& recipe = FlatLevel(200), int quality = 2) : RaceHarness(recipe) {
        engine.app().qualityLevel = quality;
        effects = &engine.CreateObject("RaceEffects").AddComponent<RaceEffects>();
    }
    /// Lifts the bike `metres` above where it is, at rest, and steps until it is down again.
    void Drop(float metres) {
        Rig()->SetPosition(Rig()->Position() + glm::vec3(0, metres, 0));
        Step(3); // the ground flags are the last step's
        // Either wheel ends the wait, because a tilted bike may touch with one wheel first.
        StepUntil([&] { return Rig()->IsBackGrounded() || Rig()->IsFrontGrounded(); }, 5);
        // A few more steps let the landing be noticed and its particles emitted before the caller
        // counts them.
        Step(3);
    }
    std::size_t Alive(const tf::ParticleSystem* system) const { return system->particles().size(); }
    RaceEffects* effects = nullptr;
};

TEST(RaceEffects, WheelDustOnlyUnderThrottleOnTheGround) {
    EffectsRace race;
    ASSERT_TRUE(race.Start());
    race.StepSeconds(1.0f); // the drop-in landing settles
    EXPECT_EQ(race.effects->tally().dustFrames, 0) << "standing, no throttle";
    for (const tf::ParticleSystem* quiet :
         {race.effects->Dust(), race.effects->Sparks(), race.effects->Streaks(), race.effects->Sparkle(),
          race.effects->Confetti()})
        EXPECT_EQ(race.Alive(quiet), 0u) << "nothing goes off at the start";
    race.input.speedUp = true;
    race.StepSeconds(1.5f);
    // At 60 steps a second, 1.5 s is about 90 steps, so asking for more than 30 leaves room for
    // steps without dust.
    const int riding = race.effects->tally().dustFrames;
    EXPECT_GT(riding, 30);
    EXPECT_GT(race.Alive(race.effects->Dust()), 5u);
    const glm::vec3 dust = race.effects->Dust()->transform().position();
    const glm::vec2 wheel = race.Rig()->bike()->backWheel()->position();
    EXPECT_NEAR(dust.x, wheel.x, 0.05f) << "from the back wheel";
    EXPECT_LT(dust.y, wheel.y) << "where it meets the ground";

    race.input.speedUp = false; // coasting
    // The released throttle gets two steps to take effect before the baseline is read; the count
    // must then stand still for half a second.
    race.Step(2);
    const int coasting = race.effects->tally().dustFrames;
    race.StepSeconds(0.5f);
    EXPECT_EQ(race.effects->tally().dustFrames, coasting);
    EXPECT_FALSE(race.effects->Dust()->isPlaying());
}

TEST(RaceEffects, LandingPuffsGrowWithTheDrop) {
    EffectsRace race;
    ASSERT_TRUE(race.Start());
    race.StepSeconds(1.5f);
    struct Case {
        float metres;
        bool puff;
    } cases[] = {{0.15f, false}, {1.0f, true}, {2.5f, true}};
    // Both values carry over from one case to the next, so the cases must stay ordered by rising
    // height.
    std::size_t previous = 0;
    float impact = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        // Clearing first means the count below holds only this drop's particles.
        race.effects->Puff()->Clear();
        const int before = race.effects->tally().landings;
        race.Drop(c.metres);
        EXPECT_EQ(race.effects->tally().landings - before, c.puff ? 1 : 0);
        const std::size_t puffed = race.Alive(race.effects->Puff());
        // The 0.15 m drop leaves previous and impact at 0, so the 1 m drop is compared with 0 and
        // the 2.5 m drop with the 1 m results.
        if (!c.puff) continue;
        EXPECT_GT(race.effects->tally().lastImpact, impact) << "a longer fall lands harder";
        EXPECT_GT(puffed, previous) << "and throws more dust";
        previous = puffed;
        impact = race.effects->tally().lastImpact;
        // The bike settles before the next lift, which starts from wherever it is then.
        race.StepSeconds(1.5f);
    }
}

TEST(RaceEffects, ACrashThrowsSparksAndAFlipKicksTheCamera) {
    EffectsRace race;
    ASSERT_TRUE(race.Start());
    race.StepSeconds(1.0f);
    // High above the track and leaning back hard: a backflip in the air.
    race.Rig()->SetPosition(race.Rig()->Position() + glm::vec3(0, 30, 0));
    race.input.ccw = true;
    ASSERT_TRUE(race.race->level->cameraman.framing);
    const RaceFraming& framing = *race.race->level->cameraman.framing;
    race.StepUntil([&] { return race.effects->tally().flips > 0; }, 2.5f);
    ASSERT_GE(race.effects->tally().flips, 1);
    EXPECT_GT(race.Alive(race.effects->Sparkle()), 0u);
    // In the air the view would go on widening, so a smaller width three steps later can only come
    // from the kick.
    const float atFlip = framing.Width(); // widening: the bike is in the air
    race.Step(3);
    EXPECT_LT(framing.Width(), atFlip) << "the kick pulls the view in";
    race.input.ccw = false;

    // The flip alone must not count as a crash; this is also the baseline for the next check.
    EXPECT_EQ(race.effects->tally().crashes, 0);
    // Detaching the rider triggers the crash directly, so the test does not depend on how the bike
    // would hit the ground.
    race.Rig()->DisconnectRider();
    race.Step(2);
    EXPECT_EQ(race.effects->tally().crashes, 1);
    EXPECT_GT(race.Alive(race.effects->Sparks()), 10u);
    race.StepSeconds(0.5f);
    EXPECT_EQ(race.effects->tally().crashes, 1) << "once per crash";
}

TEST(RaceEffects, ConfettiAtTheFinishAndStreaksAtTopSpeed) {
    EffectsRace race(FlatLevel(260));
    ASSERT_TRUE(race.Start());
    race.input.speedUp = true;
    ASSERT_TRUE(race.StepUntil([&] { return race.race->isComplete; }, 60));
    EXPECT_GT(race.effects->tally().streakFrames, 0) << "a long flat reaches top speed";
    // The effects get two steps to react to the completed race.
    race.Step(2);
    EXPECT_EQ(race.effects->tally().finishes, 1);
    EXPECT_GT(race.Alive(race.effects->Confetti()), 50u);
    EXPECT_FALSE(race.effects->Streaks()->isPlaying()) << "streams end with the race";
}

TEST(RaceEffects, LowQualityEmitsNothing) {
    EffectsRace race(FlatLevel(260), 0);
    ASSERT_TRUE(race.Start());
    race.input.speedUp = true;
    race.StepSeconds(2.0f);
    // The drop, the finish and the detached rider below provoke the effects that the other tests
    // see at quality 2.
    race.Drop(4.0f);
    ASSERT_TRUE(race.StepUntil([&] { return race.race->isComplete; }, 60));
    race.Step(2);
    race.Rig()->DisconnectRider();
    race.Step(2);
    const RaceEffects::Tally& tally = race.effects->tally();
    // One sum covers five counters; flips and the Sparkle system are not part of this check.
    EXPECT_EQ(tally.dustFrames + tally.landings + tally.crashes + tally.streakFrames + tally.finishes, 0);
    for (const tf::ParticleSystem* system :
         {race.effects->Dust(), race.effects->Puff(), race.effects->Sparks(), race.effects->Streaks(),
          race.effects->Confetti()})
        EXPECT_EQ(race.Alive(system), 0u);
}

TEST(RaceEffects, TheRideIsTheSameToTheBitWithOrWithoutThem) {
    // The kicker makes the ride include a jump, so landing effects can fire as well as dust.
    const LevelRecipe recipe{1, 1, 1, {Flat(20), Kicker(12, 2.5f, 14, 2.5f), Flat(80)}};
    auto ride = [&](bool effects) {
        RaceHarness race(recipe);
        if (effects) race.engine.CreateObject("RaceEffects").AddComponent<RaceEffects>();
        EXPECT_TRUE(race.Start());
        race.input.speedUp = true;
        race.StepSeconds(6.0f);
        const tf::Rigidbody2D& chassis = *race.Rig()->bike()->chassis();
        return std::pair{chassis.position(), chassis.angle()};
    };
    const auto with = ride(true);
    const auto without = ride(false);
    // Exact equality is intended: a tolerance would hide a small force or a changed step order
    // caused by the effects.
    EXPECT_EQ(with.first, without.first);
    EXPECT_EQ(with.second, without.second);
}

} // namespace
} // namespace Pellam
