#pragma once
/// RiderGeometry: the rider's bones and joints worked out from a RiderDef, shared by the rig
/// builder (which makes the bodies) and the rig (which joins them). Rig space, as in BikeRigDef.

#include "kits/bike/BikeRigDef.h"

#include <optional>
#include <vector>

namespace tf {

struct BoneSegment {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float width = 0;
    float mass = 0;
    bool round = false; ///< the head: a circle of radius `width` at `to`

    glm::vec2 Centre() const { return round ? to : 0.5f * (from + to); }
    float Angle() const;
    float Length() const;
};

struct RiderJoint {
    RiderBone bone;                  ///< the body the joint turns
    std::optional<RiderBone> parent; ///< the body it hangs from; none: the bike's chassis
    glm::vec2 anchor{0.0f};
    float lower = 0; ///< degrees from the rest angle; lower == upper: no limit
    float upper = 0;
    float strength = 0; ///< N·m the rider's muscle may spend holding the joint at its pose
};

BoneSegment RiderSegment(const RiderDef& rider, RiderBone bone);
/// Joints between the bones (ragdoll) and, with `seat`, those holding the rider on the bike.
std::vector<RiderJoint> RiderJoints(const RiderDef& rider, bool seat);

} // namespace tf
