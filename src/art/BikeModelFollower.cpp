/*
 * Puts a bike model on a rig and moves it along each frame. DressRig builds the model, looks up
 * the rig's three bodies and binds a follower, which stores their offsets and the swingarm's rest
 * angle. LateUpdate then works out the node poses from these stored values and the bodies' current
 * poses, so errors do not build up from frame to frame.
 */
#include "art/BikeModelFollower.h"

#include "art/BikeModel.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "kits/bike/RiderBones.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Pellam {
namespace {

// Writes position and rotation only. The matrix must be free of scale, since quat_cast expects a
// pure rotation.
void SetWorld(tf::Transform& node, const glm::mat4& world) {
    node.SetPosition(glm::vec3(world[3]));
    node.SetRotation(glm::quat_cast(glm::mat3(world)));
}

float AngleOf(glm::vec3 v) {
    return std::atan2(v.y, v.x);
}

} // namespace

BikeModelFollower::Link BikeModelFollower::MakeLink(tf::Transform& body, tf::Transform& node) {
    // body * offset gives the node back. Without rotation, a body at x = 2 and a node at x = 2.5
    // store 0.5; when the body moves to 10, the node goes to 10.5.
    return {&body, &node, glm::inverse(body.LocalToWorld()) * node.LocalToWorld()};
}

void BikeModelFollower::Follow(const Link& link) {
    SetWorld(*link.node, link.body->LocalToWorld() * link.offset);
}

void BikeModelFollower::Bind(const BikeParts& parts, tf::Transform& chassisObject, tf::Transform& frontObject,
                             tf::Transform& backObject) {
    chassisBody = &chassisObject;
    chassis = MakeLink(chassisObject, parts.chassis->transform());
    front = MakeLink(frontObject, parts.frontWheel->transform());
    back = MakeLink(backObject, parts.backWheel->transform());
    fork = &parts.fork->transform();
    swingarm = &parts.swingarm->transform();
    const glm::mat4 toChassis = glm::inverse(parts.chassis->transform().LocalToWorld());
    pivotInChassis = glm::vec3(toChassis * glm::vec4(swingarm->position(), 1));
    const glm::vec3 axle(toChassis * glm::vec4(parts.backWheel->transform().position(), 1));
    restArmAngle = AngleOf(axle - pivotInChassis);
}

void BikeModelFollower::LateUpdate() {
    if (!chassisBody) return;
    // These three go first: the fork and swingarm below read the new poses of the chassis and
    // wheel nodes.
    Follow(chassis);
    Follow(front);
    Follow(back);
    const glm::mat4 frame = chassis.node->LocalToWorld();
    const glm::quat turn = chassis.node->rotation();
    fork->SetPosition(front.node->position());
    fork->SetRotation(turn);
    const glm::vec3 pivot(frame * glm::vec4(pivotInChassis, 1));
    swingarm->SetPosition(pivot);
    const glm::vec3 arm(glm::inverse(frame) * glm::vec4(back.node->position(), 1));
    // atan2 jumps a full turn when the arm crosses -x, which does no harm: rest 3.14 and now -3.04
    // give -6.18, the same rotation as 0.1.
    const float swing = AngleOf(arm - pivotInChassis) - restArmAngle;
    swingarm->SetRotation(turn * glm::angleAxis(swing, glm::vec3(0, 0, 1)));
}

BikeModelParts DressRig(tf::SceneObject& rigRoot, const ArtLibrary& art, const BikeLook& look,
                        bool mountItems) {
    tf::SceneObject& model = rigRoot.engine().CreateObject("Model", &rigRoot);
    BikeModelParts parts;
    if (mountItems)
        parts = BuildBikeModel(model, art, look);
    else
        parts.bike = BuildBike(model, art.Bike(look.bike), look.paint);
    tf::Transform* chassis = rigRoot.transform().Find("Chassis");
    tf::Transform* front = rigRoot.transform().Find("FrontWheel");
    tf::Transform* back = rigRoot.transform().Find("BackWheel");
    // The model is already built at this point, so the caller gets its parts even when binding
    // fails.
    if (!chassis || !front || !back) {
        tf::Log::Error("[Art] DressRig: \"" + rigRoot.name() +
                       "\" has no Chassis, FrontWheel and BackWheel; the model stays put");
        return parts;
    }
    model.AddComponent<BikeModelFollower>().Bind(parts.bike, *chassis, *front, *back);
    return parts;
}

void WireRiderBones(tf::RiderBones& rig, const RiderParts& rider) {
    // The bones are indexed by enum value, so RiderParts must hold them in the order of RiderBone.
    auto bone = [&](tf::RiderBone b) { return rider.bones[static_cast<std::size_t>(b)]; };
    rig.HeadBone = bone(tf::RiderBone::Head);
    rig.TorsoBone = bone(tf::RiderBone::Torso);
    rig.RightUpperArmBone = bone(tf::RiderBone::RightUpperArm);
    rig.RightLowerArmBone = bone(tf::RiderBone::RightLowerArm);
    rig.RightUpperLegBone = bone(tf::RiderBone::RightUpperLeg);
    rig.RightLowerLegBone = bone(tf::RiderBone::RightLowerLeg);
    rig.LeftUpperArmBone = bone(tf::RiderBone::LeftUpperArm);
    rig.LeftLowerArmBone = bone(tf::RiderBone::LeftLowerArm);
    rig.LeftUpperLegBone = bone(tf::RiderBone::LeftUpperLeg);
    rig.LeftLowerLegBone = bone(tf::RiderBone::LeftLowerLeg);
    rig.memorize();
    rig.boneLoaded = true;
}

} // namespace Pellam
