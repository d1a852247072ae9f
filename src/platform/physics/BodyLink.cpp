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

Pose2D Lerp(const Pose2D& a, const Pose2D& b, float t) {
    return {a.position + t * (b.position - a.position), a.angle + t * (b.angle - a.angle)};
}

bool SamePose(const Pose2D& a, const Pose2D& b) {
    return a.position == b.position && a.angle == b.angle;
}

/// Pose from the object's own fields, carried through its parent's world frame when it has one.
Pose2D ReadThrough(const Transform& t, const ParentCache::Frame* parent, float* z) {
    glm::vec3 position = t.localPosition;
    glm::vec3 axis = t.localRotation * glm::vec3(t.localScale.x, 0.0f, 0.0f);
    if (parent) {
        position = glm::vec3(parent->world * glm::vec4(position, 1.0f));
        axis = glm::vec3(parent->world * glm::vec4(axis, 0.0f));
    }
    if (z) *z = position.z;
    return {{position.x, position.y}, std::atan2(axis.y, axis.x)};
}

} // namespace

const ParentCache::Frame& ParentCache::Of(const Transform& parent) {
    for (const auto& [key, frame] : frames)
        if (key == &parent) return frame;
    const glm::mat4 world = parent.LocalToWorld();
    frames.push_back({&parent, {world, glm::inverse(world), parent.rotation()}});
    return frames.back().second;
}

void ParentCache::Moved(const Transform& written) {
    if (written.childCount() == 0 && frames.empty()) return;
    std::erase_if(frames, [&](const auto& entry) { return entry.first->IsChildOf(written); });
}

Pose2D ReadPose(const Transform& transform, float* z) {
    const Transform* parent = transform.parent();
    if (!parent) return ReadThrough(transform, nullptr, z);
    ParentCache::Frame frame{parent->LocalToWorld(), {}, {}};
    return ReadThrough(transform, &frame, z);
}

void BodyLink::Attach(b2Body& newBody, Transform& newTransform) {
    body = &newBody;
    transform = &newTransform;
    ReadPose(newTransform, &z);
    current = previous = written = {newBody.GetPosition(), newBody.GetAngle()};
}

void BodyLink::Remember(const ParentCache::Frame* parent) {
    seen = {transform->localPosition, transform->localRotation, transform->localScale,
            parent ? parent->world : glm::mat4(1.0f), true};
}

bool BodyLink::Unchanged(const ParentCache::Frame* parent) const {
    return seen.valid && seen.position == transform->localPosition && seen.rotation == transform->localRotation &&
           seen.scale == transform->localScale && seen.parent == (parent ? parent->world : glm::mat4(1.0f));
}

void BodyLink::PushIfMoved(ParentCache& parents) {
    const Transform* parent = transform->parent();
    const ParentCache::Frame* frame = parent ? &parents.Of(*parent) : nullptr;
    if (Unchanged(frame)) return;
    const Pose2D seenPose = ReadThrough(*transform, frame, &z);
    if (!std::isfinite(seenPose.position.x) || !std::isfinite(seenPose.position.y) ||
        !std::isfinite(seenPose.angle)) {
        // Box2D aborts on a body outside the finite world; keep the body and say so once.
        if (!warned)
            Log::Error("[Physics] a body's object was moved to a position that is not a number; ignored");
        warned = true;
        return;
    }
    Remember(frame);
    const bool moved = (seenPose.position - written.position).Length() > kMoveTolerance ||
                       std::abs(AngleDifference(seenPose.angle, written.angle)) > kTurnTolerance;
    if (!moved) return;
    // Keep the body angle continuous: joint limits compare the raw angles of two bodies.
    const float angle = body->GetAngle() + AngleDifference(seenPose.angle, body->GetAngle());
    body->SetTransform(seenPose.position, angle);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    current = previous = written = {seenPose.position, angle};
}

void BodyLink::PullStep(float interpolation, ParentCache& parents) {
    previous = current;
    current = {body->GetPosition(), body->GetAngle()};
    Write(interpolate ? Lerp(previous, current, interpolation) : current, parents);
}

void BodyLink::WriteInterpolated(float interpolation, ParentCache& parents) {
    if (interpolate) Write(Lerp(previous, current, interpolation), parents);
}

void BodyLink::Snap() {
    current = previous = {body->GetPosition(), body->GetAngle()};
    written.angle = current.angle + 1.0f; // anything else, so the write goes through
    ParentCache parents;
    Write(current, parents);
}

void BodyLink::Write(const Pose2D& pose, ParentCache& parents) {
    if (SamePose(pose, written)) return;
    written = pose;
    const glm::vec3 position{pose.position.x, pose.position.y, z};
    const glm::quat rotation = glm::angleAxis(pose.angle, glm::vec3(0.0f, 0.0f, 1.0f));
    const Transform* parent = transform->parent();
    const ParentCache::Frame* frame = parent ? &parents.Of(*parent) : nullptr;
    if (frame) {
        transform->localPosition = glm::vec3(frame->inverse * glm::vec4(position, 1.0f));
        transform->localRotation = glm::inverse(frame->rotation) * rotation;
    } else {
        transform->localPosition = position;
        transform->localRotation = rotation;
    }
    Remember(frame);
    parents.Moved(*transform);
}

} // namespace tf::detail
