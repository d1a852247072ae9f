#include "physics/PhysicsWorld.h"

#include "engine/Assert.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "physics/BodyLink.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <utility>

namespace tf {
namespace {

Collider2D& ColliderOf(const b2Fixture& fixture) {
    // Box2D offers the user data of a const fixture only through a non-const accessor.
    return *reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

} // namespace

/// Box2D's callbacks: filter pairs, record trigger contacts, run contact filters, forget joints.
class PhysicsWorld::Router final : public b2ContactListener,
                                   public b2ContactFilter,
                                   public b2DestructionListener {
public:
    explicit Router(PhysicsWorld& world) : world(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() && b->IsSensor()) return false;
        const b2Filter& fa = a->GetFilterData();
        const b2Filter& fb = b->GetFilterData();
        if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
        return world.LayersCollide(ColliderOf(*a).layer(), ColliderOf(*b).layer());
    }
    void BeginContact(b2Contact* contact) override { Record(*contact, true); }
    void EndContact(b2Contact* contact) override { Record(*contact, false); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const Collider2D& a = ColliderOf(*contact->GetFixtureA());
        const Collider2D& b = ColliderOf(*contact->GetFixtureB());
        if ((a.contactFilter && !a.contactFilter(a, b)) || (b.contactFilter && !b.contactFilter(b, a)))
            contact->SetEnabled(false);
    }
    void SayGoodbye(b2Joint* joint) override { world.JointGone(*joint); }
    void SayGoodbye(b2Fixture*) override {}

private:
    void Record(const b2Contact& contact, bool begin) {
        // Contacts also end when fixtures are removed between steps; their colliders forget their pairs then.
        if (!world.stepping) return;
        const b2Fixture* a = contact.GetFixtureA();
        const b2Fixture* b = contact.GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        const ColliderId ida = ColliderOf(*a).id();
        const ColliderId idb = ColliderOf(*b).id();
        begin ? world.triggers.Begin(ida, idb) : world.triggers.End(ida, idb);
    }

    PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsWorldDef def)
    : owner(engine), settings(def), world(std::make_unique<b2World>(b2Vec2(def.gravity.x, def.gravity.y))),
      router(std::make_unique<Router>(*this)) {
    TF_ASSERT(Find(engine) == nullptr, "PhysicsWorld: this engine already has a physics world");
    TF_ASSERT(def.subSteps >= 1 && def.calmSubSteps >= 1, "PhysicsWorld: sub-steps must be at least 1");
    std::fill(std::begin(layerMasks), std::end(layerMasks), static_cast<std::uint16_t>(kAllLayers));
    world->SetContactListener(router.get());
    world->SetContactFilter(router.get());
    world->SetDestructionListener(router.get());
    engine.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
    owner.RemoveSystem(*this);
    // Components that outlive the world must not touch the bodies it is about to free.
    for (auto& [id, body] : bodies)
        body->ForgetWorld();
    for (auto& [id, collider] : colliders)
        collider->ForgetWorld();
    for (auto& [joint, handle] : joints) {
        handle->world = nullptr;
        handle->joint = nullptr;
    }
    world->SetDestructionListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) {
    return engine.FindSystem<PhysicsWorld>();
}

glm::vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(glm::vec2 gravity) {
    world->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    TF_ASSERT(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount,
              "IgnoreLayerCollision: layers are 0..15");
    const auto bitA = static_cast<std::uint16_t>(1u << a);
    const auto bitB = static_cast<std::uint16_t>(1u << b);
    layerMasks[a] = static_cast<std::uint16_t>(ignore ? layerMasks[a] & ~bitB : layerMasks[a] | bitB);
    layerMasks[b] = static_cast<std::uint16_t>(ignore ? layerMasks[b] & ~bitA : layerMasks[b] | bitA);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return (layerMasks[a] >> b) & 1u;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                                  std::uint32_t layerMask, int ignoreGroup) const {
    // Walks the broad-phase itself rather than b2World::RayCast, so that fixtures the ray looks
    // through (a rig casting from inside itself) are skipped before their shapes are tested.
    struct Closest {
        const b2BroadPhase* broadPhase = nullptr;
        std::uint32_t mask = 0;
        int ignore = 0;
        std::optional<RaycastHit2D> hit;
        float RayCastCallback(const b2RayCastInput& input, std::int32_t proxyId) {
            const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            const b2Fixture& fixture = *proxy->fixture;
            Collider2D& collider = ColliderOf(fixture);
            const bool ignored = ignore != 0 && fixture.GetFilterData().groupIndex == ignore;
            if (fixture.IsSensor() || ignored || !((mask >> collider.layer()) & 1u))
                return -1.0f; // look through
            b2RayCastOutput output;
            if (!fixture.RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            hit = RaycastHit2D{&collider, {point.x, point.y}, {output.normal.x, output.normal.y}, fraction};
            return fraction;
        }
    };
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (!(length > 0) || !(distance > 0)) return std::nullopt;
    const glm::vec2 along = direction / length;
    // Box2D lets a ray through a chain vertex slip between the two edges (each rejects the hit by
    // rounding); a second ray a tenth of a millimetre aside catches what the first one misses.
    const glm::vec2 aside = glm::vec2(-along.y, along.x) * 1e-4f;
    std::optional<RaycastHit2D> best;
    for (glm::vec2 start : {origin, origin + aside}) {
        Closest callback;
        callback.broadPhase = &world->GetContactManager().m_broadPhase;
        callback.mask = layerMask;
        callback.ignore = ignoreGroup;
        const glm::vec2 end = start + along * distance;
        b2RayCastInput input;
        input.p1 = {start.x, start.y};
        input.p2 = {end.x, end.y};
        input.maxFraction = best ? best->distance : 1.0f; // the second ray only looks for a nearer hit
        callback.broadPhase->RayCast(&callback, input);
        if (callback.hit && (!best || callback.hit->distance < best->distance)) best = callback.hit;
    }
    if (best) best->distance *= distance; // the fraction, scaled to metres
    return best;
}

int PhysicsWorld::NewCollisionGroup() {
    // Box2D keeps groups in 16 bits; after 32767 rigs the numbers come round again.
    lastGroup = lastGroup <= -32767 ? -1 : lastGroup - 1;
    return lastGroup;
}

void PhysicsWorld::RunAfterStep(std::function<void()> action) {
    deferred.push_back(std::move(action));
}

JointHandle PhysicsWorld::CreateJoint(const b2JointDef& def) {
    TF_ASSERT(!stepping, "CreateJoint: joints cannot be made inside a contact filter");
    b2Joint* joint = world->CreateJoint(&def);
    JointHandle handle(*this, *joint);
    joints[joint] = &handle;
    return handle; // moved out through MoveJointHandle
}

void PhysicsWorld::MoveJointHandle(JointHandle& from, JointHandle& to) {
    auto found = joints.find(from.joint);
    if (found != joints.end() && found->second == &from) found->second = &to;
}

void PhysicsWorld::ReleaseJoint(JointHandle& handle) {
    TF_ASSERT(!stepping, "JointHandle: joints cannot be removed inside a contact filter; use RunAfterStep");
    joints.erase(handle.joint);
    world->DestroyJoint(handle.joint);
}

void PhysicsWorld::JointGone(b2Joint& joint) {
    auto found = joints.find(&joint);
    if (found == joints.end()) return;
    found->second->world = nullptr;
    found->second->joint = nullptr;
    joints.erase(found);
}

std::uint64_t PhysicsWorld::Register(Rigidbody2D& body) {
    bodies[nextId] = &body;
    return nextId++;
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
    bodies.erase(body.id());
}

std::uint64_t PhysicsWorld::Register(Collider2D& collider) {
    colliders[nextId] = &collider;
    return nextId++;
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    colliders.erase(collider.id());
    triggers.Forget(collider.id());
}

void PhysicsWorld::AddLink(detail::BodyLink& link) {
    links.push_back(&link);
}

void PhysicsWorld::RemoveLink(detail::BodyLink& link) {
    std::erase(links, &link);
}

Collider2D* PhysicsWorld::FindCollider(std::uint64_t id) const {
    auto found = colliders.find(id);
    return found == colliders.end() ? nullptr : found->second;
}

Rigidbody2D* PhysicsWorld::FindBody(std::uint64_t id) const {
    auto found = bodies.find(id);
    return found == bodies.end() ? nullptr : found->second;
}

// --- stepping ------------------------------------------------------------------------------------

void PhysicsWorld::BeginFrame(const Time& time) {
    detail::ParentStamps stamps;
    for (detail::BodyLink* link : links)
        link->WriteInterpolated(time.interpolation, stamps);
}

void PhysicsWorld::FixedStep(const Time& time) {
    detail::ParentStamps stamps;
    for (detail::BodyLink* link : links)
        if (link->Body()->IsEnabled()) link->PushIfMoved(stamps); // the others catch up when enabled
    RunDeferred();
    stepping = true;
    lastSubSteps = std::exchange(fineRequested, false) ? settings.subSteps : settings.calmSubSteps;
    const float dt = time.fixedDeltaTime / static_cast<float>(lastSubSteps);
    for (int i = 0; i < lastSubSteps; ++i)
        world->Step(dt, settings.velocityIterations, settings.positionIterations);
    stepping = false;
    ++steps;
    stamps.Forget(); // deferred actions and contact filters may have moved Transforms
    for (detail::BodyLink* link : links) {
        // Static and switched-off bodies have not moved; only an interpolation may still catch up.
        const b2Body* body = link->Body();
        if (body->GetType() != b2_staticBody && (body->IsEnabled() || link->interpolate))
            link->PullStep(time.interpolation, stamps);
    }
    DispatchTriggers();
    RunDeferred();
}

void PhysicsWorld::RunDeferred() {
    // Actions may defer more; those run in the same pass, up to a bound that catches endless chains.
    for (int round = 0; round < 16 && !deferred.empty(); ++round)
        for (auto& action : std::exchange(deferred, {}))
            action();
}

void PhysicsWorld::DispatchTriggers() {
    for (const TriggerCall& call : triggers.Collect()) {
        // Every hook may switch colliders off; look both up again before each delivery.
        Collider2D* a = FindCollider(call.a);
        Collider2D* b = FindCollider(call.b);
        if (!a || !b) continue;
        Deliver(call.phase, *a, *b);
        a = FindCollider(call.a);
        b = FindCollider(call.b);
        if (a && b) Deliver(call.phase, *b, *a);
    }
}

void PhysicsWorld::Deliver(TriggerPhase phase, Collider2D& self, Collider2D& other) {
    SceneObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody2D* body = self.attachedRigidbody(); body && &body->gameObject() != targets[0])
        targets[1] = &body->gameObject();
    for (SceneObject* target : targets) {
        if (!target) continue;
        // By index: a hook may add components (reallocating the list); removal waits for the frame end.
        for (std::size_t i = 0; i < target->AllComponents().size(); ++i) {
            Component& c = *target->AllComponents()[i];
            if (!c.isActiveAndEnabled()) continue;
            switch (phase) {
            case TriggerPhase::Enter:
                c.OnTriggerEnter2D(other);
                break;
            case TriggerPhase::Stay:
                c.OnTriggerStay2D(other);
                break;
            case TriggerPhase::Exit:
                c.OnTriggerExit2D(other);
                break;
            }
        }
    }
}

} // namespace tf

// --- Box2D's step clock ------------------------------------------------------------------------
// Box2D 2.4 reads the clock around every phase of every step, and around every time-of-impact
// search, only to fill b2World::GetProfile, which nothing here reads. Debian's build has no switch
// for it, and the clock reads cost about a twentieth of a headless race. These definitions replace
// the library's b2Timer for the whole program (a program's own definitions win over a shared
// library's, also for the library's internal calls); profiles then read zero.
b2Timer::b2Timer() {} // the clock fields stay unread
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
