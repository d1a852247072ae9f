/*
 * Joins a rider to a bike with revolute joints and passes the player's input on to both. Each
 * fixed step reads the input once, hands the controls to Bike::Drive and then sets the joint
 * motors that hold the rider's pose. Limb joints and seat joints are kept in separate lists,
 * because disconnecting the rider drops only the seat. From then on input is ignored and the limbs
 * hold with reduced strength.
 */
#include "kits/bike/BikeRig.h"

#include "engine/SceneObject.h"
#include "kits/bike/Bike.h"
#include "kits/bike/BikeInput.h"
#include "kits/bike/RiderGeometry.h"
#include "kits/bike/TriggerReceiver.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace tf {

void BikeRig::SetParts(Bike& bike, RiderBones* bones,
                       const std::array<Rigidbody2D*, kRiderBoneCount>& bodies) {
    bikePart = &bike;
    riderBones = bones;
    boneBodies = bodies;
}

void BikeRig::Start() {
    JoinRider();
}

void BikeRig::JoinRider() {
    if (!bikePart || !bikePart->chassis() || !TorsoBody()) return;
    PhysicsWorld& world = bikePart->chassis()->world();
    for (const RiderJoint& joint : RiderJoints(riderDef, riderConnected)) {
        Rigidbody2D& bone = *BoneBody(joint.bone);
        Rigidbody2D& parent = joint.parent ? *BoneBody(*joint.parent) : *bikePart->chassis();
        // The anchor in rig space, carried into the world through the bone's own rest frame.
        const BoneSegment segment = RiderSegment(riderDef, joint.bone);
        // Going through the bone's frame keeps the anchor right when the rig has been moved or
        // turned before Start. A bone at (1, 1) turned 90 degrees with its anchor at (1, 1.5)
        // gives the local point (0.5, 0), which the live body then maps into the world.
        const b2Transform boneFrame(b2Vec2(segment.Centre().x, segment.Centre().y), b2Rot(segment.Angle()));
        const b2Vec2 local = b2MulT(boneFrame, b2Vec2(joint.anchor.x, joint.anchor.y));
        b2RevoluteJointDef def;
        def.Initialize(&parent.body(), &bone.body(), bone.body().GetWorldPoint(local));
        // Equal bounds mean no limit, not a locked joint. Angles count from the pose in which the
        // joint is made, so 0 is that starting pose.
        def.enableLimit = joint.lower != joint.upper;
        def.lowerAngle = glm::radians(joint.lower);
        def.upperAngle = glm::radians(joint.upper);
        def.enableMotor = joint.strength > 0;
        def.maxMotorTorque = joint.strength;
        (joint.parent ? limbs : seat).push_back({world.CreateJoint(def), joint.strength});
    }
}

void BikeRig::Flex(float lean) {
    constexpr float kGain = 10.0f;     // 1/s: how briskly a muscle pulls back toward its pose
    constexpr float kMaxRate = 8.0f;   // rad/s
    constexpr float kDeadband = 0.01f; // rad; inside it the motor rests, so a still rider can sleep
    const float share = riderConnected ? 1.0f : riderDef.limpMuscle;
    auto hold = [&](Muscle& muscle, float target) {
        auto* joint = static_cast<b2RevoluteJoint*>(muscle.joint.get());
        if (!joint || muscle.strength <= 0) return;
        const float error = joint->GetJointAngle() - target;
        // Speed is proportional to the error and against it: 0.05 rad off gives -0.5 rad/s, and 2
        // rad off would give -20 but is held to -8. At rest the motor keeps its torque, so it
        // still resists a push.
        joint->SetMotorSpeed(std::abs(error) < kDeadband ? 0.0f
                                                         : std::clamp(-kGain * error, -kMaxRate, kMaxRate));
        joint->SetMaxMotorTorque(muscle.strength * share);
    };
    for (Muscle& muscle : limbs)
        hold(muscle, 0.0f);
    for (Muscle& muscle : seat)
        hold(muscle, glm::radians(riderDef.leanPose) * lean);
}

void BikeRig::FixedUpdate() {
    if (!bikePart) return;
    BikeCommand controls;
    if (useUserInput && input && riderConnected) {
        controls.throttle = input->IsSpeedUpPressed();
        controls.brake = input->IsBrakePressed();
        // Both buttons together cancel out to 0.
        controls.lean =
            (input->IsRotateCCWPressed() ? 1.0f : 0.0f) - (input->IsRotateCWPressed() ? 1.0f : 0.0f);
    }
    bikePart->Drive(controls);
    Flex(controls.lean);
}

void BikeRig::OnDestroy() {
    lifetime.reset();
}

void BikeRig::DisconnectRider() {
    if (!riderConnected) return;
    riderConnected = false;
    if (!bikePart || !bikePart->chassis()) return;
    // Box2D cannot destroy joints in the middle of a step, and a contact callback may be what
    // leads here, so the seat is released afterwards. The weak pointer is tested before any member
    // is touched, because OnDestroy may have run in between.
    bikePart->chassis()->world().RunAfterStep([this, alive = std::weak_ptr<int>(lifetime)] {
        if (alive.expired()) return;
        seat.clear();
        bikePart->SetLoad({}); // the springs now carry the bike alone
    });
}

void BikeRig::ReportTrigger(TriggerPhase phase, Collider2D& trigger, Collider2D& other) {
    for (ITriggerReceiver* receiver : gameObject().GetComponentsInChildren<ITriggerReceiver>()) {
        switch (phase) {
        case TriggerPhase::Enter:
            receiver->OnTriggerEnter(trigger, other);
            break;
        case TriggerPhase::Stay:
            receiver->OnTriggerStay(trigger, other);
            break;
        case TriggerPhase::Exit:
            receiver->OnTriggerExit(trigger, other);
            break;
        }
    }
}

glm::vec3 BikeRig::Position() const {
    const glm::vec2 p = bikePart && bikePart->chassis() ? bikePart->chassis()->position() : glm::vec2(0.0f);
    return {p, transform().position().z};
}

void BikeRig::SetPosition(glm::vec3 position) {
    if (!bikePart || !bikePart->chassis()) return;
    Rigidbody2D& chassis = *bikePart->chassis();
    // Every body keeps its place relative to the chassis, turned upright about it.
    const b2Transform from = chassis.body().GetTransform();
    const b2Transform to(b2Vec2(position.x, position.y), b2Rot(0));
    for (Rigidbody2D* body : Bodies()) {
        const b2Vec2 local = b2MulT(from, body->body().GetPosition());
        const b2Vec2 placed = b2Mul(to, local);
        body->SetPose({placed.x, placed.y}, body->angle() - from.q.GetAngle());
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

// Skips missing parts, and still includes the rider's bones after a disconnect, so SetPosition and
// SetSimulated act on a thrown rider too.
std::vector<Rigidbody2D*> BikeRig::Bodies() const {
    std::vector<Rigidbody2D*> bodies;
    if (bikePart)
        for (Rigidbody2D* b : {bikePart->chassis(), bikePart->frontWheel(), bikePart->backWheel()})
            if (b) bodies.push_back(b);
    for (Rigidbody2D* b : boneBodies)
        if (b) bodies.push_back(b);
    return bodies;
}

void BikeRig::SetSimulated(bool simulated) {
    for (Rigidbody2D* body : Bodies())
        body->SetSimulated(simulated);
}

bool BikeRig::IsFrontGrounded() const {
    return bikePart && bikePart->IsFrontGrounded();
}
bool BikeRig::IsBackGrounded() const {
    return bikePart && bikePart->IsBackGrounded();
}
glm::vec2 BikeRig::Up() const {
    return bikePart ? bikePart->Up() : glm::vec2(0, 1);
}

} // namespace tf
