/*
 * Keeps a body and its Transform in step in both directions, skipping work when nothing has
 * changed. PushIfMoved compares the Transform with the `seen` snapshot and teleports the body if
 * the pose is further from `written` than the tolerances; PullStep, WriteInterpolated and Snap go
 * the other way through Write. A write that goes through refreshes `written` and `seen`, so the
 * next push does not take the link's own output for a move by game code. Attach must come first,
 * since the pointers are used unchecked.
 */
#include "physics/BodyLink.h"

#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>
#include <numbers>

namespace tf::detail {
namespace {

// Transform round trips through parent matrices lose a few float ulps; smaller moves are not teleports.
constexpr float kMoveTolerance = 1e-3f;
constexpr float kTurnTolerance = 1e-3f;

float AngleDifference(float a, float b) {
    return std::remainder(a - b, 2.0f * std::numbers::pi_v<float>);
}

// The angles are blended raw, without wrapping, so a body that turns past pi does not spin
// backwards between two steps.
Pose2D Lerp(const Pose2D& a, const Pose2D& b, float t) {
    return {a.position + t * (b.position - a.position), a.angle + t * (b.angle - a.angle)};
}

bool SamePose(const Pose2D& a, const Pose2D& b) {
    return a.position == b.position && a.angle == b.angle;
}

} // namespace

Pose2D ReadPose(const Transform& t, float* z) {
    glm::vec3 position = t.localPosition;
    // The x axis carries the sign of the x scale, so a negative one reads as a half turn. The w of
    // 0 below keeps the parent's translation out of the direction.
    glm::vec3 axis = t.localRotation * glm::vec3(t.localScale.x, 0.0f, 0.0f);
    if (const Transform* parent = t.parent()) {
        const glm::mat4 world = parent->LocalToWorld();
        position = glm::vec3(world * glm::vec4(position, 1.0f));
        axis = glm::vec3(world * glm::vec4(axis, 0.0f));
    }
    if (z) *z = position.z;
    return {{position.x, position.y}, std::atan2(axis.y, axis.x)};
}

void BodyLink::Attach(b2Body& newBody, Transform& newTransform) {
    body = &newBody;
    transform = &newTransform;
    ReadPose(newTransform, &z);
    current = previous = written = {newBody.GetPosition(), newBody.GetAngle()};
    seen.valid = false;
}

std::uint64_t ParentStamps::Of(const Transform* parent) {
    if (!parent) return 0;
    if (parent != last) {
        last = parent;
        stamp = parent->WorldStamp();
    }
    return stamp;
}

void BodyLink::Remember(std::uint64_t parentStamp) {
    seen = {transform->localPosition, transform->localRotation, transform->localScale, parentStamp, true};
}

bool BodyLink::Unchanged(std::uint64_t parentStamp) const {
    return seen.valid && seen.parentStamp == parentStamp && seen.position == transform->localPosition &&
           seen.rotation == transform->localRotation && seen.scale == transform->localScale;
}

void BodyLink::PushIfMoved(ParentStamps& stamps) {
    const std::uint64_t parentStamp = stamps.Of(transform->parent());
    if (Unchanged(parentStamp)) return;
    const Pose2D seenPose = ReadPose(*transform, &z);
    if (!std::isfinite(seenPose.position.x) || !std::isfinite(seenPose.position.y) ||
        !std::isfinite(seenPose.angle)) {
        // Box2D aborts on a body outside the finite world; keep the body and say so once.
        if (!warned)
            Log::Error("[Physics] a body's object was moved to a position that is not a number; ignored");
        warned = true;
        return;
    }
    // Remembered even when the move is too small to act on, so unchanged values are not read again
    // next step. `written` stays put, so small moves add up against it until they pass a
    // tolerance.
    Remember(parentStamp);
    const bool moved = (seenPose.position - written.position).Length() > kMoveTolerance ||
                       std::abs(AngleDifference(seenPose.angle, written.angle)) > kTurnTolerance;
    if (!moved) return;
    // Keep the body angle continuous: joint limits compare the raw angles of two bodies.
    const float angle = body->GetAngle() + AngleDifference(seenPose.angle, body->GetAngle());
    // A body at 7.0 rad whose Transform reads 0.8 is set to about 7.083, not 0.8.
    body->SetTransform(seenPose.position, angle);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    // Setting all three stops interpolation from sweeping between the old place and the new one.
    current = previous = written = {seenPose.position, angle};
}

void BodyLink::PullStep(float interpolation, ParentStamps& stamps) {
    previous = current;
    current = {body->GetPosition(), body->GetAngle()};
    Write(interpolate ? Lerp(previous, current, interpolation) : current, stamps);
}

void BodyLink::WriteInterpolated(float interpolation, ParentStamps& stamps) {
    if (interpolate) Write(Lerp(previous, current, interpolation), stamps);
}

void BodyLink::Snap() {
    current = previous = {body->GetPosition(), body->GetAngle()};
    written.angle = current.angle + 1.0f; // anything else, so the write goes through
    ParentStamps stamps;
    Write(current, stamps);
}

void BodyLink::Write(const Pose2D& pose, ParentStamps& stamps) {
    if (SamePose(pose, written)) return;
    written = pose;
    const glm::vec3 position{pose.position.x, pose.position.y, z};
    const glm::quat rotation = glm::angleAxis(pose.angle, glm::vec3(0.0f, 0.0f, 1.0f));
    std::uint64_t parentStamp = 0;
    if (const Transform* parent = transform->parent()) {
        parentStamp = stamps.Of(parent);
        // The two inverses are recomputed only when the parent's stamp differs from the one they
        // were made for.
        if (parentStamp != frameStamp) {
            parentToLocal = parent->WorldToLocal();
            parentTurnBack = glm::inverse(parent->rotation());
            frameStamp = parentStamp;
        }
        transform->localPosition = glm::vec3(parentToLocal * glm::vec4(position, 1.0f));
        transform->localRotation = parentTurnBack * rotation;
    } else {
        transform->localPosition = position;
        transform->localRotation = rotation;
    }
    Remember(parentStamp);
    if (transform->childCount() > 0) stamps.Forget(); // it may be above the parent remembered
}

} // namespace tf::detail
