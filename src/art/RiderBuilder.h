#pragma once
/// RiderBuilder: a rider model of ten bone nodes, posed as the rig's rider definition at rest
/// (rig space, facing +x; the rider's right side is towards the camera, z < 0). Each bone node is
/// named as the rig's field ("TorsoBone", "HeadBone", "RightUpperArmBone", ...), sits at its joint
/// with identity rotation and carries one mesh renderer:
///
///   TorsoBone          at the hip; the trunk up to the shoulders
///     HeadBone         at the neck; neck and head
///       Helmet         at the head's centre; the helmet mount (helmet models go in as its child)
///     Right/LeftUpperArmBone   at the shoulder, z -/+ ; down to the elbow
///       Right/LeftLowerArmBone at the elbow; forearm and glove, reaching the handlebar grip
///     Right/LeftUpperLegBone   at the hip, z -/+ ; down to the knee
///       Right/LeftLowerLegBone at the knee; shin and boot, reaching the foot peg
///
/// The rig's RiderBones drives these nodes in world space, so the nesting only matters at rest.

#include "art/RiderArt.h"
#include "kits/bike/BikeRigDef.h"
#include "render/Mesh.h"

#include <array>
#include <string_view>

namespace tf {
class SceneObject;
class Transform;
} // namespace tf

namespace Pellam {

/// The rig's field name of each bone, in tf::RiderBone order.
inline constexpr std::array<std::string_view, tf::kRiderBoneCount> kRiderBoneNames = {
    "HeadBone",          "TorsoBone",        "RightUpperArmBone", "RightLowerArmBone", "RightUpperLegBone",
    "RightLowerLegBone", "LeftUpperArmBone", "LeftLowerArmBone",  "LeftUpperLegBone",  "LeftLowerLegBone"};

/// Rig-space joint of each bone (its node's origin at rest), in tf::RiderBone order.
std::array<glm::vec3, tf::kRiderBoneCount> RiderBonePivots(const tf::RiderDef& pose);
/// Rig-space centre of the head (the helmet mount).
glm::vec3 RiderHeadCentre(const tf::RiderDef& pose);

/// Each bone's mesh in its node's frame, in tf::RiderBone order.
std::array<tf::Mesh, tf::kRiderBoneCount> BuildRiderMeshes(const RiderArt& art, const tf::RiderDef& pose);

struct RiderParts {
    std::array<tf::Transform*, tf::kRiderBoneCount> bones{}; ///< in tf::RiderBone order
    tf::SceneObject* helmet = nullptr;
};

/// Adds the bone nodes under `root` (placed at the bike's Rider node, which is the rig origin).
RiderParts BuildRider(tf::SceneObject& root, const RiderArt& art, const tf::RiderDef& pose = {});

} // namespace Pellam
