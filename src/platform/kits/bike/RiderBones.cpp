/*
 * Ties each bone to its ragdoll body through a rest record. memorize stores where the bone sits in
 * the body's frame, how it is rotated and the body's angle; LateUpdate replays that record against
 * the body's present pose. Bones, bodies and records share one index, the RiderBone value.
 */
#include "kits/bike/RiderBones.h"

#include "engine/Transform.h"
#include "physics/Rigidbody2D.h"

#include <cmath>

namespace tf {
namespace {

/// Parents before children, so a child's pose is set after its parent moved it.
constexpr RiderBone kDriveOrder[] = {
    RiderBone::Torso,        RiderBone::Head,         RiderBone::RightUpperArm, RiderBone::RightLowerArm,
    RiderBone::LeftUpperArm, RiderBone::LeftLowerArm, RiderBone::RightUpperLeg, RiderBone::RightLowerLeg,
    RiderBone::LeftUpperLeg, RiderBone::LeftLowerLeg};

glm::vec2 Rotate(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// The pose the physics world gave a body's object this frame (interpolated when it interpolates).
void SeenPose(const Rigidbody2D& body, glm::vec2& position, float& angle) {
    const glm::mat4 world = body.transform().LocalToWorld();
    position = {world[3].x, world[3].y};
    angle = std::atan2(world[0].y, world[0].x);
}

} // namespace

Transform* RiderBones::Bone(RiderBone bone) const {
    // Entries must follow the declaration order of RiderBone, as its value is the index.
    Transform* const bones[] = {HeadBone,          TorsoBone,         RightUpperArmBone, RightLowerArmBone,
                                RightUpperLegBone, RightLowerLegBone, LeftUpperArmBone,  LeftLowerArmBone,
                                LeftUpperLegBone,  LeftLowerLegBone};
    return bones[static_cast<std::size_t>(bone)];
}

void RiderBones::memorize() {
    for (std::size_t i = 0; i < kRiderBoneCount; ++i) {
        Transform* bone = Bone(static_cast<RiderBone>(i));
        // A missing bone or body makes the record invalid, and LateUpdate skips that bone until
        // memorize runs with both present.
        rest[i].valid = bone && ragdoll[i];
        if (!rest[i].valid) continue;
        glm::vec2 position;
        float angle;
        SeenPose(*ragdoll[i], position, angle);
        const glm::vec3 at = bone->position();
        rest[i].rotation = bone->rotation();
        // Turning by -angle brings the offset into the body's frame: a bone 1 m above a body
        // turned 90 degrees is stored as (1, 0).
        rest[i].offset = Rotate(glm::vec2(at) - position, -angle);
        rest[i].z = at.z;
        rest[i].bodyAngle = angle;
    }
}

void RiderBones::LateUpdate() {
    if (!boneLoaded) return;
    for (RiderBone which : kDriveOrder) {
        const auto i = static_cast<std::size_t>(which);
        Transform* bone = Bone(which);
        if (!bone || !ragdoll[i] || !rest[i].valid) continue;
        glm::vec2 position;
        float angle;
        SeenPose(*ragdoll[i], position, angle);
        // The stored rotation is a world one, so it needs just the turn since memorize; the offset
        // is in the body's frame and needs the full angle.
        const float turn = angle - rest[i].bodyAngle;
        bone->SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * rest[i].rotation);
        bone->SetPosition(glm::vec3(position + Rotate(rest[i].offset, angle), rest[i].z));
    }
}

} // namespace tf
