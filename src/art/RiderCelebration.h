#pragma once
/// RiderCelebration: the rider's finish celebration, laid over the pose the ragdoll gave the rider
/// model this frame: chest up, head turned to the camera, the near (right) arm raised in a pumping
/// fist, the far hand resting on its knee, hips and legs where they were. Only the model's bone nodes
/// move (never a physics body), so it may run after the rig has posed the bones for the frame.

#include "kits/bike/BikeRigDef.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tf {
class Transform;
}

namespace Pellam {

struct BonePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
using RiderBonePoses = std::array<BonePose, tf::kRiderBoneCount>; ///< world poses, tf::RiderBone order
using RiderBoneNodes = std::array<tf::Transform*, tf::kRiderBoneCount>;

/// The full celebration for bones posed as `riding` (world poses of the bone nodes, which were built
/// from `model` as RiderBuilder builds them); `seconds` since it began drives the fist's pump.
RiderBonePoses CelebrationPose(const RiderBonePoses& riding, float seconds, const tf::RiderDef& model = {});

/// Moves the nodes from their current world poses toward the celebration by `weight` (0 leaves them
/// as they are, 1 is the full pose), parents before children. Every node must be set.
void PoseRiderCelebration(const RiderBoneNodes& bones, float weight, float seconds,
                          const tf::RiderDef& model = {});

} // namespace Pellam
