#pragma once
/// JointHandle: owns one Box2D joint made by PhysicsWorld::CreateJoint and destroys it when reset or
/// destroyed. It empties itself when Box2D removes the joint with one of its bodies, and when the
/// world goes away first. Resetting while the world steps is refused.

#include <cstdint>

class b2Joint;

namespace tf {

class PhysicsWorld;

class JointHandle {
public:
    JointHandle() = default;
    ~JointHandle() { Reset(); }
    JointHandle(JointHandle&& other) noexcept;
    JointHandle& operator=(JointHandle&& other) noexcept;
    JointHandle(const JointHandle&) = delete;
    JointHandle& operator=(const JointHandle&) = delete;

    b2Joint* get() const { return joint; }
    explicit operator bool() const { return joint != nullptr; }
    void Reset();

private:
    friend class PhysicsWorld;
    JointHandle(PhysicsWorld& world, b2Joint& joint);
    void Adopt(JointHandle& other);

    PhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
};

} // namespace tf
