#pragma once
/// RiderBones: makes a rider model follow the rig's ragdoll. It holds the ten bone nodes of the
/// mounted model; while `boneLoaded` is set, every frame after the updates each bone takes the
/// pose it had when `memorize` ran, turned and carried along with its ragdoll body since then.
/// A model swapped in without memorize reuses the recorded rest pose.

#include "engine/Component.h"
#include "kits/bike/BikeRigDef.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

namespace tf {

class Rigidbody2D;
class Transform;

class RiderBones : public Component {
public:
    Transform* HeadBone = nullptr;
    Transform* TorsoBone = nullptr;
    Transform* RightUpperArmBone = nullptr;
    Transform* RightLowerArmBone = nullptr;
    Transform* RightUpperLegBone = nullptr;
    Transform* RightLowerLegBone = nullptr;
    Transform* LeftUpperArmBone = nullptr;
    Transform* LeftLowerArmBone = nullptr;
    Transform* LeftUpperLegBone = nullptr;
    Transform* LeftLowerLegBone = nullptr;
    /// The bone fields point at live nodes; until then nothing is moved.
    bool boneLoaded = false;

    /// Records the bones' current poses, against their ragdoll bodies, as the rest pose.
    void memorize();

    /// Set by the rig builder.
    void SetBodies(const std::array<Rigidbody2D*, kRiderBoneCount>& bodies) { ragdoll = bodies; }
    Transform* Bone(RiderBone bone) const;

protected:
    void LateUpdate() override;

private:
    struct Rest {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< the bone's world rotation
        glm::vec2 offset{0.0f};                     ///< the bone from its body, in the body's frame
        float z = 0;
        float bodyAngle = 0;
        bool valid = false;
    };

    std::array<Rigidbody2D*, kRiderBoneCount> ragdoll{};
    std::array<Rest, kRiderBoneCount> rest{};
};

} // namespace tf
