#pragma once
/// BikeModelFollower: keeps a bike model (the nodes BuildBike makes) on a running rig. After every
/// frame's updates the Chassis node takes the chassis body's pose, each wheel node its wheel body's
/// pose, the Fork sits on the front axle with the chassis' rotation and the Swingarm turns about its
/// pivot so that its end stays on the back axle. Bind it while rig and model are both at rest (as
/// built); the offsets between bodies and nodes recorded then are kept.

#include "art/BikeBuilder.h"
#include "art/BikeModel.h"
#include "engine/Component.h"

#include <glm/glm.hpp>

namespace tf {
class RiderBones;
class Transform;
} // namespace tf

namespace Pellam {

class BikeModelFollower : public tf::Component {
public:
    /// `chassis`, `front` and `back` are the rig's body objects; they must outlive the binding.
    void Bind(const BikeParts& parts, tf::Transform& chassis, tf::Transform& front, tf::Transform& back);
    bool IsBound() const { return chassisBody != nullptr; }

protected:
    void LateUpdate() override;

private:
    struct Link {
        tf::Transform* body = nullptr;
        tf::Transform* node = nullptr;
        glm::mat4 offset{1.0f}; ///< the node in the body's frame
    };
    static Link MakeLink(tf::Transform& body, tf::Transform& node);
    static void Follow(const Link& link);

    tf::Transform* chassisBody = nullptr;
    Link chassis, front, back;
    tf::Transform* fork = nullptr;
    tf::Transform* swingarm = nullptr;
    glm::vec3 pivotInChassis{0.0f}; ///< the swingarm's pivot in the Chassis node's frame
    float restArmAngle = 0;         ///< direction from pivot to back axle at rest, in that frame
};

/// Builds the bike model of `look` under a new child "Model" of `rigRoot` (a root that BuildBikeRig
/// filled with RigDefFor of the same bike, at rest) and binds a follower to the rig's "Chassis",
/// "FrontWheel" and "BackWheel". The rider's bone nodes are returned for the rig's RiderBones (set
/// its fields, then memorize). Logs and leaves the model unbound when the rig has no such objects.
/// Without `mountItems` only the bike's own parts are built: rider, helmet and wheels are left to
/// whatever mounts them later (the game's customization parts); `look` then gives bike and paint.
BikeModelParts DressRig(tf::SceneObject& rigRoot, const ArtLibrary& art, const BikeLook& look,
                        bool mountItems = true);

/// Hands the rider model's bones to the rig (field by field), records them as the rest pose and
/// marks them loaded: what the garage's rider mount does, for tools and tests that have no garage.
void WireRiderBones(tf::RiderBones& rig, const RiderParts& rider);

} // namespace Pellam
