/*
 * Build and Release form a pair that makes and removes everything a live collider has in the
 * physics world: its fixtures, its registration and, without a Rigidbody2D, a static body with its
 * link. Enabling, disabling and SetDef go through them. BodyGone and ForgetWorld are for when the
 * body or the world goes first; they drop pointers without freeing any Box2D object.
 */
#include "physics/Collider2D.h"

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "physics/FixtureBuilder.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

namespace tf {
namespace {

b2Transform ToB2(const detail::Pose2D& pose) {
    return b2Transform(pose.position, b2Rot(pose.angle));
}

} // namespace

Collider2D::~Collider2D() {
    Release();
}

void Collider2D::OnEnable() {
    Build();
}

void Collider2D::OnDisable() {
    Release();
}

void Collider2D::SetDef(Collider2DDef def) {
    settings = std::move(def);
    if (!isActiveAndEnabled()) return;
    Release();
    Build();
}

void Collider2D::Build() {
    if (!physics) physics = PhysicsWorld::Find(engine());
    TF_ASSERT(physics,
              "Collider2D: this engine has no PhysicsWorld; create one before adding physics components");
    TF_ASSERT(!physics->IsStepping(), "Collider2D: colliders cannot be made inside a contact filter");
    TF_ASSERT(gameObject().layer >= 0 && gameObject().layer < PhysicsWorld::kLayerCount,
              "Collider2D: the object's layer must be 0..15 for physics");
    Rigidbody2D* body = gameObject().GetComponentInParent<Rigidbody2D>();
    b2Body* target = nullptr;
    b2Transform local;
    local.SetIdentity();
    if (body) {
        target = &body->body();
        // Both poses are in world space; b2MulT turns the collider's into the body's frame. With
        // the body at (2,0) turned 90 degrees and the collider at (2,3), the local position is
        // (3,0).
        if (&body->gameObject() != &gameObject())
            local = b2MulT(ToB2(detail::ReadPose(body->transform())), ToB2(detail::ReadPose(transform())));
    } else {
        const detail::Pose2D pose = detail::ReadPose(transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.position;
        def.angle = pose.angle;
        ownBody = physics->box2d().CreateBody(&def);
        ownLink.Attach(*ownBody, transform());
        physics->AddLink(ownLink);
        target = ownBody;
    }
    // Set before the fixtures exist, because the world's contact filter asks the collider for its
    // layer.
    fixtureLayer = gameObject().layer;
    colliderId = physics->Register(*this);
    const glm::vec3 scale = transform().lossyScale();
    std::string error;
    fixtures =
        detail::MakeFixtures(*target, {settings, local, {scale.x, scale.y}, fixtureLayer, *this}, error);
    if (!error.empty())
        Log::Error(fmt::format("[Physics] collider on \"{}\" left out: {}", gameObject().name(), error));
    if (body) {
        attached = body;
        body->Attach(*this);
        body->ApplyMass();
    }
}

void Collider2D::Release() {
    // There is no world before the first Build or after ForgetWorld. A second Release finds
    // everything empty and does nothing, so the destructor may follow OnDisable.
    if (!physics) return;
    if (!fixtures.empty() || ownBody) {
        TF_ASSERT(!physics->IsStepping(), "Collider2D: colliders cannot be removed inside a contact filter");
    }
    for (b2Fixture* fixture : fixtures)
        fixture->GetBody()->DestroyFixture(fixture);
    fixtures.clear();
    if (attached) {
        attached->Detach(*this);
        attached->ApplyMass();
        attached = nullptr;
    }
    if (ownBody) {
        // The link leaves the world's list before it loses its body, since the stepping passes use
        // link->Body() without a null check.
        physics->RemoveLink(ownLink);
        physics->box2d().DestroyBody(ownBody);
        ownLink.Detach();
        ownBody = nullptr;
    }
    // Unregister looks the collider up by id(), so the id is cleared only afterwards.
    if (colliderId != 0) physics->Unregister(*this);
    colliderId = 0;
}

void Collider2D::BodyGone() {
    fixtures.clear(); // Box2D frees them with the body
    attached = nullptr;
    if (colliderId != 0) physics->Unregister(*this);
    colliderId = 0;
}

// Does not unregister: the PhysicsWorld destructor calls this while looping over its collider map,
// and erasing the entry would break that loop.
void Collider2D::ForgetWorld() {
    fixtures.clear();
    attached = nullptr;
    ownBody = nullptr;
    ownLink.Detach();
    colliderId = 0;
    physics = nullptr;
}

void Collider2D::RefreshFilter() {
    TF_ASSERT(gameObject().layer >= 0 && gameObject().layer < PhysicsWorld::kLayerCount,
              "Collider2D: the object's layer must be 0..15 for physics");
    fixtureLayer = gameObject().layer;
    for (b2Fixture* fixture : fixtures) {
        b2Filter filter = fixture->GetFilterData();
        filter.categoryBits = static_cast<std::uint16_t>(1u << fixtureLayer);
        fixture->SetFilterData(filter);
    }
}

} // namespace tf
