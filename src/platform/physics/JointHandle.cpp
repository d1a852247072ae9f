/*
 * Passes ownership of a joint between handles and keeps PhysicsWorld, which stores each handle's
 * address, informed of every move and release.
 */
#include "physics/JointHandle.h"

#include "physics/PhysicsWorld.h"

namespace tf {

JointHandle::JointHandle(PhysicsWorld& owner, b2Joint& made) : world(&owner), joint(&made) {}

JointHandle::JointHandle(JointHandle&& other) noexcept {
    Adopt(other);
}

JointHandle& JointHandle::operator=(JointHandle&& other) noexcept {
    if (this != &other) {
        Reset();
        Adopt(other);
    }
    return *this;
}

void JointHandle::Adopt(JointHandle& other) {
    world = other.world;
    joint = other.joint;
    // Must run before `other` is emptied, because the world finds the entry by other.joint.
    if (world && joint) world->MoveJointHandle(other, *this);
    other.world = nullptr;
    other.joint = nullptr;
}

void JointHandle::Reset() {
    if (world && joint) world->ReleaseJoint(*this);
    world = nullptr;
    joint = nullptr;
}

} // namespace tf
