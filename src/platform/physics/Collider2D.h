#pragma once
/// Collider2D: Box2D fixtures of one shape on the nearest Rigidbody2D at or above its object, or on a
/// static body of its own when there is none. Fixtures exist while the component is live; their pose
/// relative to the body and the object's scale are taken when they are made. The collision layer is
/// the object's layer (0..15) at that time. Shapes Box2D would abort on are logged and skipped.

#include "engine/Component.h"
#include "physics/BodyLink.h"
#include "physics/Shape2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace tf {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    explicit Collider2D(Collider2DDef def = {}) : settings(std::move(def)) {}
    ~Collider2D() override;

    std::uint64_t id() const { return colliderId; }
    const Collider2DDef& def() const { return settings; }
    bool isTrigger() const { return settings.isTrigger; }
    int layer() const { return fixtureLayer; }
    /// The body the fixtures sit on; nullptr when the collider is static or not live.
    Rigidbody2D* attachedRigidbody() const { return attached; }
    /// True while the collider has fixtures in the world.
    bool HasFixtures() const { return !fixtures.empty(); }
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures; }

    /// Replaces the definition and remakes the fixtures when live.
    void SetDef(Collider2DDef def);
    /// Re-reads the object's layer into the fixtures' filter.
    void RefreshFilter();

    /// Called inside the step for every touching contact with `other` (Box2D pre-solve); returning
    /// false turns the contact off for this step. Kits may also ask it between steps (whether a
    /// trigger's touch counts). It must only read state: no creating, destroying or enabling.
    std::function<bool(const Collider2D& self, const Collider2D& other)> contactFilter;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;

    void Build();
    void Release();
    void BodyGone(); ///< the attached body is being destroyed with our fixtures on it
    void ForgetWorld();

    Collider2DDef settings;
    PhysicsWorld* physics = nullptr;
    Rigidbody2D* attached = nullptr;
    b2Body* ownBody = nullptr; ///< the static body of a collider without a Rigidbody2D
    detail::BodyLink ownLink;
    std::vector<b2Fixture*> fixtures;
    std::uint64_t colliderId = 0;
    int fixtureLayer = 0;
};

} // namespace tf
