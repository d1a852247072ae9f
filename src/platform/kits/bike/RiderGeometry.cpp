/*
 * Turns the landmark points of a RiderDef into bone segments and the joints between them. Limb
 * segments end on the same landmarks that anchor their joints, so moving a point shifts both
 * together and the seated pose stays connected. Left and right limbs get the same geometry and
 * therefore overlap in the plane.
 */
#include "kits/bike/RiderGeometry.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace tf {

float BoneSegment::Angle() const {
    if (round) return 0;
    const glm::vec2 d = to - from;
    return std::atan2(d.y, d.x);
}

float BoneSegment::Length() const {
    // The head's `width` is a radius, so 0.12 gives a length of 0.24.
    return round ? 2.0f * width : glm::distance(from, to);
}

BoneSegment RiderSegment(const RiderDef& r, RiderBone bone) {
    switch (bone) {
    case RiderBone::Head:
        return {r.neck, r.head, r.headRadius, r.headMass, true};
    case RiderBone::Torso:
        return {r.hip, r.shoulder, r.torsoWidth, r.torsoMass, false};
    case RiderBone::RightUpperArm:
    case RiderBone::LeftUpperArm:
        return {r.shoulder, r.elbow, r.armWidth, r.upperArmMass, false};
    case RiderBone::RightLowerArm:
    case RiderBone::LeftLowerArm:
        return {r.elbow, r.hand, r.armWidth, r.lowerArmMass, false};
    case RiderBone::RightUpperLeg:
    case RiderBone::LeftUpperLeg:
        return {r.hip, r.knee, r.legWidth, r.upperLegMass, false};
    case RiderBone::RightLowerLeg:
    case RiderBone::LeftLowerLeg:
        return {r.knee, r.foot, r.legWidth, r.lowerLegMass, false};
    }
    // Reached just for a value outside the enum; the result has no size and no mass.
    return {};
}

std::vector<RiderJoint> RiderJoints(const RiderDef& r, bool seat) {
    using B = RiderBone;
    // Limits in degrees from the seated pose, with the bike facing +x: positive turns counter-clockwise.
    const float m = r.muscle;
    // `muscle` scales the strengths but not the limits: at 0.5 the neck holds with 20 instead of
    // 40 and still turns 30 degrees either way.
    std::vector<RiderJoint> joints = {
        {B::Head, B::Torso, r.neck, -30, 30, 40 * m},
        {B::RightUpperArm, B::Torso, r.shoulder, -60, 100, 60 * m},
        {B::LeftUpperArm, B::Torso, r.shoulder, -60, 100, 60 * m},
        {B::RightLowerArm, B::RightUpperArm, r.elbow, -15, 130, 50 * m},
        {B::LeftLowerArm, B::LeftUpperArm, r.elbow, -15, 130, 50 * m},
        {B::RightUpperLeg, B::Torso, r.hip, -80, 50, 150 * m},
        {B::LeftUpperLeg, B::Torso, r.hip, -80, 50, 150 * m},
        {B::RightLowerLeg, B::RightUpperLeg, r.knee, -40, 110, 120 * m},
        {B::LeftLowerLeg, B::LeftUpperLeg, r.knee, -40, 110, 120 * m},
    };
    if (seat) {
        joints.push_back({B::Torso, std::nullopt, r.hip, -r.seatLean, r.seatLean, 400 * m});
        // Equal limits mean no limit, and zero strength no muscle: hands and feet pivot freely on
        // the bike, leaving the pose to the other joints.
        for (B hand : {B::RightLowerArm, B::LeftLowerArm})
            joints.push_back({hand, std::nullopt, r.hand, 0, 0, 0});
        for (B foot : {B::RightLowerLeg, B::LeftLowerLeg})
            joints.push_back({foot, std::nullopt, r.foot, 0, 0, 0});
    }
    return joints;
}

} // namespace tf
