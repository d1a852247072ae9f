#include "kits/bike/BikeAutopilot.h"

#include "engine/SceneObject.h"
#include "kits/bike/Bike.h"
#include "kits/bike/BikeRig.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <limits>
#include <numbers>

namespace tf {
namespace {

float Wrap(float angle) {
    return std::remainder(angle, 2.0f * std::numbers::pi_v<float>);
}

/// Angle of a surface from its normal (0 flat, positive rising to +x).
float SurfaceAngle(glm::vec2 normal) {
    return std::atan2(-normal.x, normal.y);
}

constexpr float kNoFloor = -1e6f;  ///< the height of a pit without ground below
constexpr float kWheelbase = 1.4f; ///< metres the throw must carry past the far rim too
constexpr float kClearance = 0.2f; ///< metres above the far rim

/// Speed of a throw at `angle` that passes `distance` ahead no lower than `rise` (negative: below
/// the take-off); infinite when no speed does.
float ThrowSpeed(float distance, float rise, float angle, float gravity) {
    const float room = distance * std::tan(angle) - rise;
    if (room <= 0) return std::numeric_limits<float>::infinity();
    return distance / std::cos(angle) * std::sqrt(gravity / (2.0f * room));
}

} // namespace

BikeAutopilot::BikeAutopilot(BikeRig& rig, AutopilotDef def) : rig(rig), settings(def) {}

const BikeAutopilot::Choice& BikeAutopilot::Decide() {
    const Bike* bike = rig.bike();
    if (!bike || !bike->chassis()) return choice;
    const std::uint64_t step = bike->chassis()->world().StepCount();
    if (step != decidedAt) {
        decidedAt = step;
        choice = Think();
    }
    return choice;
}

/// Slope angle of the ground straight below `from` (radians, 0 flat, positive rising to +x).
float BikeAutopilot::GroundAngle(glm::vec2 from, float fallback) const {
    Rigidbody2D& chassis = *rig.bike()->chassis();
    const auto* collider = chassis.gameObject().GetComponent<Collider2D>();
    const int group = collider ? collider->def().groupIndex : 0; // look through the bike itself
    const auto hit =
        chassis.world().Raycast(from, {0, -1}, settings.groundSearch, settings.groundLayers, group);
    return hit ? SurfaceAngle(hit->normal) : fallback;
}

BikeAutopilot::Plan BikeAutopilot::Read() {
    const Bike& bike = *rig.bike();
    Rigidbody2D& chassis = *bike.chassis();
    if (!profile) profile.emplace(chassis.world(), settings.groundLayers);
    const float cell = profile->Cell();
    const glm::vec2 at = chassis.position();
    const float speed = bike.Speed();
    auto height = [&](float x) { return profile->HeightAt(x, at.y).value_or(kNoFloor); };
    Plan plan{settings.cruiseSpeed, false};

    // A face: ground that turns up much steeper than the ground under the front wheel.
    const float front = bike.frontWheel()->position().x;
    const float reach = std::max(speed * settings.liftTime, 0.6f);
    const float riding = std::atan2(height(front) - height(front - cell), cell);
    const float face = glm::radians(settings.faceSlope);
    for (float x = front; x < front + reach; x += cell) {
        const float slope = std::atan2(height(x + cell) - height(x), cell);
        if (slope - riding > face) {
            plan.lift = true;
            break;
        }
    }

    // Climbs want the speed that carries the bike up them, gaps a throw can clear full speed;
    // a ditch no throw clears is ridden at cruising speed, into it and up its far side.
    const float read = std::max(settings.minReadAhead, speed * settings.readAhead);
    const float here = height(at.x);
    const float gravity = std::abs(chassis.world().gravity().y);
    float edge = at.x;
    bool dipped = false;
    for (float x = at.x; x < at.x + read; x += cell) {
        const float h = height(x);
        if (h > here + settings.momentumRise) {
            const float carry = std::sqrt(2.0f * gravity * (h - here)) * settings.climbMargin;
            plan.speed = std::max(plan.speed, std::min(carry, bike.maxSpeed()));
        }
        if (h < here - settings.gapDepth) {
            dipped = true;
        } else if (!dipped) {
            edge = x;
        } else if (h > here - 0.5f * settings.gapDepth) {
            const float rim = height(edge);
            const float takeOff = std::max(0.0f, std::atan2(rim - height(edge - 2.0f), 2.0f));
            const float needed = ThrowSpeed(x - edge + kWheelbase, h - rim + kClearance, takeOff, gravity);
            if (needed < bike.maxSpeed()) plan.speed = bike.maxSpeed();
            break;
        }
    }
    return plan;
}

BikeAutopilot::Choice BikeAutopilot::Fly() const {
    const Bike& bike = *rig.bike();
    Rigidbody2D& chassis = *bike.chassis();
    Choice next;
    next.throttle = bike.Speed() < settings.cruiseSpeed;
    const glm::vec2 ahead = chassis.position() + chassis.velocity() * settings.lookAhead;
    const float error = Wrap(GroundAngle(ahead, 0.0f) - chassis.angle());
    const float wanted =
        std::clamp(settings.airGain * error, -bike.def().leanRateAir, bike.def().leanRateAir);
    const float spin = chassis.angularVelocity();
    if (wanted > spin + settings.spinDeadband) next.lean = 1;
    if (wanted < spin - settings.spinDeadband) next.lean = -1;
    return next;
}

BikeAutopilot::Choice BikeAutopilot::Think() {
    const Bike& bike = *rig.bike();
    const auto back = bike.GroundNormal(false), front = bike.GroundNormal(true);
    if (!back && !front) return Fly();
    const Plan plan = Read();
    const Rigidbody2D& chassis = *bike.chassis();
    const float pitch = Wrap(chassis.angle() - SurfaceAngle(back ? *back : *front));
    const float ahead = pitch + chassis.angularVelocity() * settings.reactTime;
    const float wanted = plan.lift ? glm::radians(settings.liftPitch) : 0.0f;
    const float band = glm::radians(settings.pitchBand);
    Choice next;
    next.throttle = bike.Speed() < plan.speed || (plan.lift && ahead < wanted);
    if (back && !front) {
        // A wheelie: past a few degrees the motor lifts the nose faster than gravity brings it
        // down, so the throttle closes early; leaning forward is the second line.
        if (ahead > wanted + glm::radians(settings.wheelieLimit)) next.throttle = false;
        if (ahead > wanted + band)
            next.lean = -1;
        else if (plan.lift && ahead < wanted)
            next.lean = 1;
    } else if (back) {
        if (plan.lift) next.lean = 1;
    } else if (ahead < -band) {
        next.lean = 1; // on the front wheel alone: about to go over the bars
    }
    return next;
}

} // namespace tf
