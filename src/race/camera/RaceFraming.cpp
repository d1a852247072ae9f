#include "race/camera/RaceFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Pellam {

void SpringToward(float& value, float& speed, float target, float omega, float dt) {
    if (dt <= 0) return;
    const float from = value - target;
    const float decay = std::exp(-omega * dt);
    const float carried = (speed + omega * from) * dt;
    value = target + (from + carried) * decay;
    speed = (speed - omega * carried) * decay;
}

float RaceFraming::TargetWidth(float speed, float air) const {
    const float fast = std::clamp(speed / std::max(topSpeed, 0.1f), 0.0f, 1.0f);
    const float span = std::max(airFullAfter - airFrom, 1e-3f);
    const float k = std::clamp((air - airFrom) / span, 0.0f, 1.0f);
    const float airborne = k * k * (3.0f - 2.0f * k);
    // Ease out on speed: the view opens early and settles near the top speed.
    return restWidth + speedWidth * (1.0f - (1.0f - fast) * (1.0f - fast)) + airWidth * airborne;
}

float RaceFraming::ClampedWidth(float wanted, float aspect) const {
    const float safeAspect = std::max(aspect, 0.1f);
    return std::max(std::min(wanted, maxWidth), minHeight * safeAspect);
}

float RaceFraming::DistanceFor(float across, float aspect) const {
    const float halfHeight = 0.5f * across / std::max(aspect, 0.1f);
    return halfHeight / std::tan(glm::radians(0.5f * fieldOfView));
}

glm::vec2 RaceFraming::TargetLead(glm::vec2 velocity, float across) const {
    glm::vec2 wanted = velocity * leadSeconds;
    wanted.y *= 0.5f; // a climb or a drop shifts the view less than the run ahead
    const float limit = maxLead * across;
    const float length = glm::length(wanted);
    return length > limit ? wanted * (limit / length) : wanted;
}

glm::vec3 RaceFraming::Step(const Input& in) {
    const float dt = std::max(in.dt, 0.0f);
    airTime = in.airborne ? airTime + dt : 0.0f;
    const float speed = glm::length(in.velocity);
    const float wantedWidth = ClampedWidth(TargetWidth(speed, airTime), in.aspect);
    const glm::vec2 wantedLead = TargetLead(in.velocity, wantedWidth);
    if (!started) {
        started = true;
        width = wantedWidth;
        lead = wantedLead;
        height = in.body.y + lift + lead.y;
        zoomSpeed = heightSpeed = 0;
        leadSpeed = glm::vec2(0.0f);
    }
    SpringToward(width, zoomSpeed, wantedWidth, zoomOmega, dt);
    SpringToward(lead.x, leadSpeed.x, wantedLead.x, leadOmega, dt);
    SpringToward(lead.y, leadSpeed.y, wantedLead.y, leadOmega, dt);
    // Aimed ahead by the lag a critically damped spring has behind a steady climb or drop.
    const float ahead = 2.0f * in.velocity.y / std::max(heightOmega, 0.1f);
    SpringToward(height, heightSpeed, in.body.y + lift + lead.y + ahead, heightOmega, dt);
    // However the springs lag, the bike never leaves the middle of the picture.
    const float visibleHeight = width / std::max(in.aspect, 0.1f);
    const float clamped =
        std::clamp(height, in.body.y - maxAbove * visibleHeight, in.body.y + maxBelow * visibleHeight);
    if (clamped != height) {
        height = clamped;
        heightSpeed = 0;
    }
    return {in.body.x + lead.x, height, in.body.z - DistanceFor(width, in.aspect)};
}

} // namespace Pellam
