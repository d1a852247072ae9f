/*
 * Rides by passing the kit autopilot's answers through, except during a back flip, when it holds
 * the counter-clockwise lean and reports the other three controls as released. The four queries
 * call Decide first, which moves the flip state on once per physics step, so the answers within a
 * step agree in whatever order they are asked. Decide takes its landing estimate from TimeToLand.
 */
#include "race/screen/FlipRider.h"

#include "engine/Engine.h"
#include "kits/bike/Bike.h"
#include "kits/bike/BikeRig.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"
#include "race/RaceScene.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Pellam {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Zero when upright and positive counter-clockwise: an up vector of (-1, 0) gives +pi/2.
float Angle(glm::vec2 up) {
    return std::atan2(-up.x, up.y);
}

// Brings a difference of two angles back to the short way round: from 170 to -170 degrees is -340,
// which becomes +20.
float Wrap(float a) {
    while (a > std::numbers::pi_v<float>)
        a -= kTwoPi;
    while (a < -std::numbers::pi_v<float>)
        a += kTwoPi;
    return a;
}

} // namespace

FlipRider::FlipRider(tf::BikeRig& rig, FlipRiderDef def, tf::AutopilotDef autopilot)
    : rig(rig), settings(def), autopilot(rig, autopilot) {}

float FlipRider::TimeToLand() const {
    const tf::PhysicsWorld* world = tf::PhysicsWorld::Find(rig.engine());
    const tf::Rigidbody2D* chassis = rig.bike() ? rig.bike()->chassis() : nullptr;
    if (!world || !chassis) return 0;
    // Follow the throw ahead in short chords until one meets the ground; nothing met: no flip.
    constexpr float kChord = 0.1f;
    // Thirty chords of 0.1 s look 3 s ahead. A hit halfway along the fourth gives 0.4 - 0.1 + 0.05
    // = 0.35 s.
    constexpr int kChords = 30;
    const glm::vec2 gravity = world->gravity();
    const glm::vec2 velocity = chassis->velocity();
    const glm::vec2 start = chassis->position() - glm::vec2(0.0f, 0.7f); // about where the wheels are
    glm::vec2 from = start;
    for (int i = 1; i <= kChords; ++i) {
        const float t = kChord * static_cast<float>(i);
        const glm::vec2 to = start + velocity * t + 0.5f * gravity * t * t;
        const float length = glm::length(to - from);
        if (length > 0)
            if (const auto hit = world->Raycast(from, (to - from) / length, length, settings.groundLayers))
                return t - kChord + kChord * hit->distance / length;
        from = to;
    }
    return 0;
}

void FlipRider::Decide() {
    const tf::PhysicsWorld* world = tf::PhysicsWorld::Find(rig.engine());
    const std::uint64_t step = world ? world->StepCount() : 0;
    if (step == decidedAt) return;
    decidedAt = step;
    const bool inAir = !rig.IsFrontGrounded() && !rig.IsBackGrounded();
    const float angle = Angle(rig.Up());
    if (!inAir) {
        airborne = 0;
        // One wheel on the ground is enough to end the jump and allow the next flip.
        flipping = flippedThisJump = false;
        lastAngle = angle;
        return;
    }
    airborne += rig.time().fixedDeltaTime;
    if (flipping) {
        turned += Wrap(angle - lastAngle);
        // With the default 0.7 the flip lets go after about 5.58 radians, or 320 degrees.
        if (turned >= kTwoPi - settings.turnLeft) flipping = false;
    } else if (!flippedThisJump && airborne >= settings.settleTime && TimeToLand() >= settings.minAirTime) {
        // flippedThisJump outlasts flipping, which limits a jump to one flip.
        flipping = flippedThisJump = true;
        turned = 0;
        ++started;
    }
    lastAngle = angle;
}

bool FlipRider::IsSpeedUpPressed() {
    Decide();
    return !flipping && autopilot.IsSpeedUpPressed();
}

bool FlipRider::IsBrakePressed() {
    Decide();
    return !flipping && autopilot.IsBrakePressed();
}

bool FlipRider::IsRotateCWPressed() {
    Decide();
    return !flipping && autopilot.IsRotateCWPressed();
}

bool FlipRider::IsRotateCCWPressed() {
    Decide();
    return flipping || autopilot.IsRotateCCWPressed();
}

std::unique_ptr<tf::IBikeInput> MakeRaceAutopilot(tf::BikeRig& rig) {
    FlipRiderDef rider;
    rider.groundLayers = 1u << kGroundLayer;
    tf::AutopilotDef autopilot;
    autopilot.groundLayers = rider.groundLayers;
    return std::make_unique<FlipRider>(rig, rider, autopilot);
}

} // namespace Pellam
