/*
 * Keeps one Box2D body for a scene object, along with the link to its Transform, its entry in the
 * world and the colliders attached to it. body() makes the Box2D body on first use, and the calls
 * that push motion into it go through there, while the getters read the link and answer zero when
 * no body exists. Whether the body is switched on is settled in RefreshEnabled alone. ReleaseBody
 * undoes what body() set up, whereas ForgetWorld only drops references because the world is going
 * first.
 */
#include "physics/Rigidbody2D.h"

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <fmt/format.h>

namespace tf {
namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    // Reached only by a value outside the three enumerators, which then counts as dynamic.
    return b2_dynamicBody;
}

b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec2 ToGlm(b2Vec2 v) {
    return {v.x, v.y};
}

/// Box2D aborts once a body leaves the finite numbers; a not-a-number input is dropped instead.
bool Finite(const Rigidbody2D& body, std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) {
            Log::Error(fmt::format("[Physics] body \"{}\" was given a value that is not a number; ignored",
                                   body.gameObject().name()));
            // Leaving at the first bad value keeps it to one log line per call.
            return false;
        }
    return true;
}

} // namespace

// OnDestroy releases the body too; whichever runs second finds no linked body and returns.
Rigidbody2D::~Rigidbody2D() {
    ReleaseBody();
}

PhysicsWorld& Rigidbody2D::world() {
    // The lookup is cached until ForgetWorld clears it, after which the next call searches again.
    if (!physics) physics = PhysicsWorld::Find(engine());
    TF_ASSERT(physics,
              "Rigidbody2D: this engine has no PhysicsWorld; create one before adding physics components");
    return *physics;
}

// A new body starts at the object's current pose and stays disabled until RefreshEnabled finds the
// component live. settings.mass is not used here, since it can only be applied by ApplyMass to a
// body that exists.
b2Body& Rigidbody2D::body() {
    if (b2Body* existing = link.Body()) return *existing;
    PhysicsWorld& w = world();
    TF_ASSERT(!w.IsStepping(), "Rigidbody2D: bodies cannot be made inside a contact filter");
    const detail::Pose2D pose = detail::ReadPose(transform());
    b2BodyDef def;
    def.type = ToBox2D(settings.bodyType);
    def.position = pose.position;
    def.angle = pose.angle;
    def.gravityScale = settings.gravityScale;
    def.linearDamping = settings.linearDamping;
    def.angularDamping = settings.angularDamping;
    def.fixedRotation = settings.fixedRotation;
    def.bullet = settings.bullet;
    def.allowSleep = settings.allowSleep;
    def.awake = !settings.startAsleep;
    def.enabled = false; // OnEnable switches it on
    // Box2D holds this raw address, so the component must not move in memory while the body
    // exists.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    b2Body* made = w.box2d().CreateBody(&def);
    // Once the link is attached, further body() calls return this body instead of making a second
    // one.
    link.Attach(*made, transform());
    link.interpolate = settings.interpolation == RigidbodyInterpolation2D::Interpolate;
    bodyId = w.Register(*this);
    w.AddLink(link);
    return *made;
}

void Rigidbody2D::Awake() {
    body();
}

void Rigidbody2D::OnEnable() {
    RefreshEnabled();
}

void Rigidbody2D::OnDisable() {
    RefreshEnabled();
}

void Rigidbody2D::OnDestroy() {
    ReleaseBody();
}

// The Box2D flag is derived from two conditions, so SetSimulated(true) on an inactive component
// only records the wish and OnEnable carries it out later.
void Rigidbody2D::RefreshEnabled() {
    b2Body* b = link.Body();
    if (!b) return;
    const bool enable = isActiveAndEnabled() && isSimulated;
    // An unchanged state leaves before the assert, so a redundant call is allowed even while the
    // world steps.
    if (b->IsEnabled() == enable) return;
    TF_ASSERT(!physics->IsStepping(),
              "Rigidbody2D: bodies cannot be switched on or off inside a contact filter");
    if (enable) {
        detail::ParentStamps stamps;
        link.PushIfMoved(stamps); // steps pass switched-off bodies by: catch up with the object
    }
    // The pose is caught up before this because Box2D places the fixtures in its broad phase from
    // the body's transform at the moment of enabling.
    b->SetEnabled(enable);
    // Box2D drops the contacts of a disabled body without telling the listener; so do the triggers.
    if (!enable)
        for (Collider2D* c : colliders)
            physics->triggers.Forget(c->id());
}

void Rigidbody2D::SetSimulated(bool simulated) {
    isSimulated = simulated;
    RefreshEnabled();
}

// Written to both places so that it holds for a live body and also for one made later, when body()
// copies the setting into the link.
void Rigidbody2D::SetInterpolation(RigidbodyInterpolation2D mode) {
    settings.interpolation = mode;
    link.interpolate = mode == RigidbodyInterpolation2D::Interpolate;
}

void Rigidbody2D::ReleaseBody() {
    b2Body* b = link.Body();
    if (!b) return;
    TF_ASSERT(!physics->IsStepping(), "Rigidbody2D: bodies cannot be destroyed inside a contact filter");
    // The member list is emptied before the loop, so a Detach arriving from BodyGone cannot alter
    // the list being walked.
    for (Collider2D* c : std::exchange(colliders, {}))
        c->BodyGone();
    physics->RemoveLink(link);
    physics->Unregister(*this);
    physics->box2d().DestroyBody(b); // its joints go too; their handles hear of it
    // Comes last so that no getter can reach the destroyed body through the link.
    link.Detach();
}

// Does not destroy the body, because the b2World frees its bodies itself. With the link empty, a
// later ReleaseBody does nothing.
void Rigidbody2D::ForgetWorld() {
    link.Detach();
    colliders.clear();
    physics = nullptr;
}

void Rigidbody2D::Attach(Collider2D& collider) {
    colliders.push_back(&collider);
}

void Rigidbody2D::Detach(Collider2D& collider) {
    std::erase(colliders, &collider);
}

// Scales the body to settings.mass. Resetting first recomputes mass from the fixtures, so repeated
// calls do not build on an earlier override. A mass of 0 leaves the densities' result alone.
void Rigidbody2D::ApplyMass() {
    b2Body* b = link.Body();
    if (!b || settings.mass <= 0 || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    // Box2D gives inertia about the body origin, so the offset term comes off before scaling. With
    // 2 kg centred 1 m out and I = 5, centred is 3; a wanted 4 kg makes it 6, and the offset put
    // back with the new mass gives 10. A body without fixture mass has no ratio to scale by, so 4
    // kg gets 0.4.
    const float centred = data.I - data.mass * b2Dot(data.center, data.center);
    // Keep the shape of the inertia the fixtures give and scale it to the wanted mass.
    const float inertia = data.mass > 0 ? centred * settings.mass / data.mass : 0.1f * settings.mass;
    data.mass = settings.mass;
    data.I = inertia + settings.mass * b2Dot(data.center, data.center);
    b->SetMassData(&data);
}

glm::vec2 Rigidbody2D::position() const {
    return link.Body() ? ToGlm(link.Body()->GetPosition()) : glm::vec2(0);
}
// Full turns are counted, not wrapped: two turns from zero read about 12.57.
float Rigidbody2D::angle() const {
    return link.Body() ? link.Body()->GetAngle() : 0.0f;
}
glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    return link.Body() ? ToGlm(link.Body()->GetWorldCenter()) : glm::vec2(0);
}
glm::vec2 Rigidbody2D::velocity() const {
    return link.Body() ? ToGlm(link.Body()->GetLinearVelocity()) : glm::vec2(0);
}
// Box2D wakes a sleeping body for a non-zero velocity only, so setting zero leaves it asleep.
void Rigidbody2D::SetVelocity(glm::vec2 v) {
    if (Finite(*this, {v.x, v.y})) body().SetLinearVelocity(ToB2(v));
}
float Rigidbody2D::angularVelocity() const {
    return link.Body() ? link.Body()->GetAngularVelocity() : 0.0f;
}
void Rigidbody2D::SetAngularVelocity(float w) {
    if (Finite(*this, {w})) body().SetAngularVelocity(w);
}
float Rigidbody2D::mass() const {
    return link.Body() ? link.Body()->GetMass() : 0.0f;
}

// GetInertia is about the body origin; 10 with 4 kg centred 1 m out gives 6 here.
float Rigidbody2D::inertia() const {
    const b2Body* b = link.Body();
    if (!b) return 0;
    const b2Vec2 c = b->GetLocalCenter();
    return b->GetInertia() - b->GetMass() * b2Dot(c, c);
}

// The true wakes the body, since Box2D discards a force applied to a sleeping one.
void Rigidbody2D::AddForce(glm::vec2 force) {
    if (Finite(*this, {force.x, force.y})) body().ApplyForceToCenter(ToB2(force), true);
}
void Rigidbody2D::ApplyImpulse(glm::vec2 impulse, glm::vec2 point) {
    if (Finite(*this, {impulse.x, impulse.y, point.x, point.y}))
        body().ApplyLinearImpulse(ToB2(impulse), ToB2(point), true);
}
void Rigidbody2D::ApplyAngularImpulse(float impulse) {
    if (Finite(*this, {impulse})) body().ApplyAngularImpulse(impulse, true);
}
void Rigidbody2D::SetBullet(bool bullet) {
    settings.bullet = bullet;
    body().SetBullet(bullet);
}
bool Rigidbody2D::IsAwake() const {
    return link.Body() && link.Body()->IsAwake();
}
void Rigidbody2D::Sleep() {
    // physics may still be null here, because body() below is what looks the world up.
    TF_ASSERT(!physics || !physics->IsStepping(), "Rigidbody2D: Sleep inside a contact filter");
    body().SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    body().SetAwake(true);
}

void Rigidbody2D::SetPose(glm::vec2 position, float angle) {
    if (!Finite(*this, {position.x, position.y, angle})) return;
    b2Body& b = body();
    TF_ASSERT(!physics->IsStepping(), "Rigidbody2D: SetPose inside a contact filter");
    b.SetTransform(ToB2(position), angle);
    // SetTransform does not wake a body, so a sleeping one would otherwise hang at its new place
    // without falling.
    b.SetAwake(true);
    link.Snap();
}

} // namespace tf
