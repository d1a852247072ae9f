#pragma once
/// Rigidbody2D: a Box2D body that moves its scene object. Created at the object's pose when the
/// component wakes (or earlier, when a collider below it needs it); enabled while the component is
/// live and simulated; a switched-off body stays where it was and moves to its object when switched
/// on again. Colliders on this object and its children attach to it. Units: metres, kg,
/// seconds, radians. Needs a PhysicsWorld for the engine. Changing fixtures or bodies is refused while
/// the world steps (in a contact filter); trigger hooks run after the step and may do anything.

#include "engine/Component.h"
#include "physics/BodyLink.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

class b2Body;

namespace tf {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyInterpolation2D { None, Interpolate };

struct Rigidbody2DDef {
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 0; ///< kg; 0 keeps the mass the colliders' densities give
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    bool bullet = false; ///< continuous collision against other moving bodies too
    bool allowSleep = true;
    /// The body starts asleep and at rest until a contact or a joint partner wakes it: a structure
    /// that waits for the player (a bridge) costs no solver time until then.
    bool startAsleep = false;
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;
};

class Rigidbody2D : public Component {
public:
    explicit Rigidbody2D(Rigidbody2DDef def = {}) : settings(def) {}
    ~Rigidbody2D() override;

    std::uint64_t id() const { return bodyId; }
    const Rigidbody2DDef& def() const { return settings; }
    RigidbodyType2D bodyType() const { return settings.bodyType; }
    RigidbodyInterpolation2D interpolation() const { return settings.interpolation; }
    void SetInterpolation(RigidbodyInterpolation2D mode);

    /// World pose of the body origin (the object's position), not the centre of mass.
    glm::vec2 position() const;
    float angle() const;
    glm::vec2 worldCenterOfMass() const;
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float radiansPerSecond);
    float mass() const;
    /// Rotational inertia about the centre of mass, kg·m².
    float inertia() const;

    void AddForce(glm::vec2 force);
    void ApplyImpulse(glm::vec2 impulse, glm::vec2 worldPoint);
    void ApplyAngularImpulse(float impulse);
    /// Teleports the body (and its object) now, keeping its velocity.
    void SetPose(glm::vec2 position, float angle);
    void SetBullet(bool bullet);

    /// A body that is not simulated takes no part in the world (no contacts, no motion).
    bool simulated() const { return isSimulated; }
    void SetSimulated(bool simulated);
    bool IsAwake() const;
    /// Stops the body and lets it sleep until a contact or a joint partner wakes it.
    void Sleep();
    void WakeUp();

    /// The Box2D body, made on first use. For kits that need Box2D directly (joints, contact lists).
    b2Body& body();
    PhysicsWorld& world();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void ApplyMass();
    void ReleaseBody();
    void ForgetWorld(); ///< the world is being destroyed first
    void RefreshEnabled();

    Rigidbody2DDef settings;
    PhysicsWorld* physics = nullptr;
    detail::BodyLink link;
    std::vector<Collider2D*> colliders;
    std::uint64_t bodyId = 0;
    bool isSimulated = true;
};

} // namespace tf
