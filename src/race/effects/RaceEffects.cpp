/*
 * Turns what the bike does into particle bursts and streams. Awake makes one child system per
 * effect. The fixed step finds one-off events (finish, crash, landing, flip) by comparing the bike
 * with what the previous step left in the members, while LateUpdate switches the two streams, dust
 * and streaks, on and off. The fixed step also notices a changed bike, resets that memory and
 * hands the bike to LateUpdate through rig. Awake has to run before either, as both use the system
 * pointers it fills.
 */
#include "race/effects/RaceEffects.h"

#include "art/ParticlePresets.h"
#include "engine/AppInfo.h"
#include "engine/Engine.h"
#include "kits/bike/Bike.h"
#include "physics/Rigidbody2D.h"
#include "race/Level.h"
#include "race/LevelController.h"
#include "render/ParticleSystem.h"
#include "render/RenderQuality.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Pellam {
namespace {

/// The rotation whose up axis (the particles' emission axis) points along `direction` in x-y.
glm::quat Aim(glm::vec2 direction) {
    // Turning +y by an angle a about z gives (-sin a, cos a), hence the negated x: direction (1,
    // 0) gives -90 degrees. The length of the direction does not matter.
    const float angle = std::atan2(-direction.x, direction.y);
    return glm::angleAxis(angle, glm::vec3(0, 0, 1));
}

} // namespace

tf::ParticleSystem& RaceEffects::MakeSystem(const char* name, tf::ParticleSystemDef def) {
    // Made with its look, so a system that is not to play on awake does not start on the default.
    def.playOnAwake = false;
    return engine().CreateObject(name, &gameObject()).AddComponent<tf::ParticleSystem>(std::move(def));
}

void RaceEffects::Awake() {
    dust = &MakeSystem("WheelDust", ParticlePresets::WheelDust(dustColour));
    puff = &MakeSystem("LandingPuff", ParticlePresets::LandingPuff(dustColour));
    sparks = &MakeSystem("CrashSparks", ParticlePresets::CrashSparks());
    streaks = &MakeSystem("SpeedStreaks", ParticlePresets::SpeedStreaks());
    sparkle = &MakeSystem("FlipSparkle", ParticlePresets::FlipSparkle());
    confetti = &MakeSystem("FinishConfetti", ParticlePresets::WinConfetti());
}

void RaceEffects::SetDustColour(Rgba colour) {
    dustColour = colour;
    // Before Awake there are no systems yet, so the colour is only stored and Awake builds them
    // with it.
    if (!dust || !puff) return;
    dust->SetDef(ParticlePresets::WheelDust(colour));
    puff->SetDef(ParticlePresets::LandingPuff(colour));
}

bool RaceEffects::Allowed() const {
    return tf::QualityOf(engine().app().qualityLevel).particles;
}

void RaceEffects::StopStreams() {
    if (dust->isPlaying()) dust->Stop();
    if (streaks->isPlaying()) streaks->Stop();
}

void RaceEffects::NewBike(tf::BikeRig* bike) {
    rig = bike;
    const LevelController* race = LevelController::Instance;
    if (const Level* level = race ? race->level : nullptr; level && level->art) {
        const ThemeArt& theme = level->art->Theme(level->appliedTheme);
        // 65% top colour and 35% side colour: channels of 0.6 and 0.2 give 0.46.
        SetDustColour(glm::mix(theme.groundTop, theme.groundSide, 0.35f));
    }
    // The jump and flip state belongs to the old bike; kept, it could make a new bike standing on
    // the ground set off the old one's landing.
    flips = {};
    airTime = fallSpeed = 0;
    // Starts from the bike's real state, so a rider who is already off does not count as a fresh
    // crash.
    wasConnected = !bike || bike->IsRiderConnected();
    StopStreams();
}

void RaceEffects::FixedUpdate() {
    const LevelController* race = LevelController::Instance;
    tf::BikeRig* bike = race ? race->bikeAndCharacter.get() : nullptr;
    if (bike != rig.get()) NewBike(bike);
    const bool allowed = Allowed();
    if (race && race->isComplete && !wasComplete && allowed && bike) {
        confetti->transform().SetPosition(bike->Position() + glm::vec3(1.5f, -0.5f, 0.5f));
        confetti->Play();
        ++counts.finishes;
    }
    // Updated on every step, even without a bike or with effects off, so switching quality up
    // after the finish throws no late confetti.
    wasComplete = race && race->isComplete;
    const tf::Bike* part = bike ? bike->bike() : nullptr;
    const tf::Rigidbody2D* chassis = part ? part->chassis() : nullptr;
    if (!chassis) return;

    const bool connected = bike->IsRiderConnected();
    if (wasConnected && !connected && allowed) {
        const glm::vec3 at = bike->Position();
        sparks->transform().SetPosition(at);
        sparks->Emit(40);
        puff->transform().SetPosition(at - glm::vec3(0, 0.4f, 0));
        puff->transform().SetRotation(glm::quat(1, 0, 0, 0));
        puff->Emit(24);
        ++counts.crashes;
    }
    wasConnected = connected;

    // Both wheels must be off the ground; a wheelie counts as grounded and resets the air time.
    const bool airborne = !bike->IsFrontGrounded() && !bike->IsBackGrounded();
    if (airborne) {
        airTime += time().fixedDeltaTime;
        // Overwritten on each step in the air, so at touch-down it still holds the speed from
        // before the contact. A velocity of -6 gives 6, and rising gives 0.
        fallSpeed = std::max(0.0f, -chassis->velocity().y);
    } else {
        if (connected && airTime >= kMinAirSeconds && fallSpeed >= kMinImpact && allowed) Land(*bike);
        // Also reset after hops too short for a puff, so they never add up to a jump.
        airTime = 0;
    }

    const bool playing = race && race->IsPlay() && connected;
    if (!playing) {
        flips.canFlip = false;
        return;
    }
    // Step comes before the quality test so that the counter follows the bike even when nothing
    // may be drawn.
    if (flips.Step(bike->IsFrontGrounded(), bike->IsBackGrounded(), bike->Up()) && allowed) {
        sparkle->transform().SetPosition(bike->Position() + glm::vec3(0, 0.5f, 0));
        sparkle->Emit(22);
        ++counts.flips;
        if (race->level && race->level->cameraman.framing) race->level->cameraman.framing->Kick();
    }
}

void RaceEffects::Land(const tf::BikeRig& bike) {
    // A hop barely shows; a drop from a big kicker throws dust both ways and wide.
    const float impact = fallSpeed;
    // An impact of 6 gives (6 - 2) / 8 = 0.5: size x1.25, speed x1.1 and 8 + 11 = 19 particles.
    // From 10 upward it stays at 1, with 30 particles.
    const float strength = std::clamp((impact - kMinImpact) / 8.0f, 0.0f, 1.0f);
    // Scaling starts from the preset each time; scaling the system's current definition would
    // compound from landing to landing.
    const tf::ParticleSystemDef base = ParticlePresets::LandingPuff(dustColour);
    tf::ParticleSystemDef def = base;
    def.startSize = base.startSize * (0.8f + 0.9f * strength);
    def.startSpeed = base.startSpeed * (0.7f + 0.8f * strength);
    // Each landing gets its own seed, and the same sequence of landings gets the same seeds again.
    def.seed = static_cast<std::uint32_t>(counts.landings + 1);
    puff->SetDef(std::move(def));
    puff->transform().SetPosition(bike.Position() - glm::vec3(0, 0.5f, 0));
    puff->transform().SetRotation(glm::quat(1, 0, 0, 0));
    puff->Emit(8 + static_cast<int>(std::lround(22.0f * strength)));
    ++counts.landings;
    counts.lastImpact = impact;
}

void RaceEffects::LateUpdate() {
    const tf::BikeRig* bike = rig.get();
    const tf::Bike* part = bike ? bike->bike() : nullptr;
    const LevelController* race = LevelController::Instance;
    const bool playing = race && race->IsPlay() && bike && bike->IsRiderConnected();
    // Streams run until told otherwise, so each reason not to show them has to stop them here.
    if (!part || !part->chassis() || !part->backWheel() || !playing || !Allowed()) return StopStreams();

    const glm::vec2 velocity = part->chassis()->velocity();
    const float speed = glm::length(velocity);
    const float ahead = velocity.x >= 0 ? 1.0f : -1.0f;
    const bool spinning = bike->IsBackGrounded() && part->LastCommand().throttle && speed > kDustMinSpeed;
    if (spinning) {
        const glm::vec2 wheel = part->backWheel()->position();
        // Just above the contact point: a radius of 0.5 puts it 0.4 below the hub. The wheel's
        // position is 2D, so z comes from the bike.
        dust->transform().SetPosition(
            {wheel.x, wheel.y - part->BackWheelRadius() * 0.8f, bike->Position().z});
        // Backwards and up: riding right gives (-0.85, 0.55), about 57 degrees left of vertical.
        dust->transform().SetRotation(Aim({-ahead * 0.85f, 0.55f}));
        if (!dust->isPlaying()) dust->Play();
        ++counts.dustFrames;
    } else if (dust->isPlaying()) {
        dust->Stop();
    }

    // Speed is the length of the whole velocity and no ground contact is asked for, so streaks
    // also show in the air. A top speed of 20 starts them at 18.
    if (speed >= kStreakSpeedShare * part->maxSpeed()) {
        streaks->transform().SetPosition(bike->Position() + glm::vec3(ahead * 4.0f, 1.0f, -1.0f));
        if (!streaks->isPlaying()) streaks->Play();
        ++counts.streakFrames;
    } else if (streaks->isPlaying()) {
        streaks->Stop();
    }
}

} // namespace Pellam
