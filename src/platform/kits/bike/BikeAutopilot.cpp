#include "kits/bike/BikeAutopilot.h"

#include "engine/SceneObject.h"
#include "kits/bike/Bike.h"
#include "kits/bike/BikeRig.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <numbers>

namespace tf {
namespace {

float Wrap(float angle) {
    return std::remainder(angle, 2.0f * std::numbers::pi_v<float>);
}

} // namespace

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
    return hit ? std::atan2(-hit->normal.x, hit->normal.y) : fallback;
}

BikeAutopilot::Choice BikeAutopilot::Think() const {
    const Bike& bike = *rig.bike();
    Rigidbody2D& chassis = *bike.chassis();
    Choice next;
    next.throttle = bike.Speed() < settings.cruiseSpeed;
    const float angle = chassis.angle();
    const float spin = chassis.angularVelocity();
    const bool airborne = !bike.IsFrontGrounded() && !bike.IsBackGrounded();
    if (airborne) {
        const glm::vec2 ahead = chassis.position() + chassis.velocity() * settings.lookAhead;
        const float error = Wrap(GroundAngle(ahead, 0.0f) - angle);
        const float wanted =
            std::clamp(settings.airGain * error, -bike.def().leanRateAir, bike.def().leanRateAir);
        if (wanted > spin + settings.spinDeadband) next.lean = 1;
        if (wanted < spin - settings.spinDeadband) next.lean = -1;
        return next;
    }
    const float pitch = Wrap(angle - GroundAngle(chassis.position(), angle));
    const float band = glm::radians(settings.pitchBand);
    if (pitch > band || (pitch > 0.5f * band && spin > 1.0f)) next.lean = -1; // about to loop over backwards
    if (pitch < -band || (pitch < -0.5f * band && spin < -1.0f)) next.lean = 1;
    return next;
}

} // namespace tf
