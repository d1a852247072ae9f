#include "physics/BodyLink.h"

#include "engine/Transform.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

namespace tf::detail {
namespace {

// Transform round trips through parent matrices lose a few float ulps; smaller moves are not teleports.
constexpr float kMoveTolerance = 1e-3f;
constexpr float kTurnTolerance = 1e-3f;

float AngleDifference(float a, float b) {
    return std::remainder(a - b, 2.0f * std::numbers::pi_v<float>);
}

Pose2D Lerp(const Pose2D& a, const Pose2D& b, float t) {
    return {a.position + t * (b.position - a.position), a.angle + t * (b.angle - a.angle)};
}

bool SamePose(const Pose2D& a, const Pose2D& b) {
    return a.position == b.position && a.angle == b.angle;
}

} // namespace

Pose2D ReadPose(const Transform& transform, float* z) {
    const glm::mat4 world = transform.LocalToWorld();
    if (z) *z = world[3].z;
    return {{world[3].x, world[3].y}, std::atan2(world[0].y, world[0].x)};
}

void BodyLink::Attach(b2Body& newBody, Transform& newTransform) {
    body = &newBody;
    transform = &newTransform;
    ReadPose(newTransform, &z);
    current = previous = written = {newBody.GetPosition(), newBody.GetAngle()};
}

void BodyLink::PushIfMoved() {
    const Pose2D seen = ReadPose(*transform, &z);
    const bool moved = (seen.position - written.position).Length() > kMoveTolerance ||
                       std::abs(AngleDifference(seen.angle, written.angle)) > kTurnTolerance;
    if (!moved) return;
    // Keep the body angle continuous: joint limits compare the raw angles of two bodies.
    const float angle = body->GetAngle() + AngleDifference(seen.angle, body->GetAngle());
    body->SetTransform(seen.position, angle);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    current = previous = written = {seen.position, angle};
}

void BodyLink::PullStep(float interpolation) {
    previous = current;
    current = {body->GetPosition(), body->GetAngle()};
    Write(interpolate ? Lerp(previous, current, interpolation) : current);
}

void BodyLink::WriteInterpolated(float interpolation) {
    if (interpolate) Write(Lerp(previous, current, interpolation));
}

void BodyLink::Snap() {
    current = previous = {body->GetPosition(), body->GetAngle()};
    written.angle = current.angle + 1.0f; // anything else, so the write goes through
    Write(current);
}

void BodyLink::Write(const Pose2D& pose) {
    if (SamePose(pose, written)) return;
    written = pose;
    transform->SetPosition({pose.position.x, pose.position.y, z});
    transform->SetRotation(glm::angleAxis(pose.angle, glm::vec3(0.0f, 0.0f, 1.0f)));
}

} // namespace tf::detail
