#include "kits/track/LoopingKit.h"

#include "engine/Engine.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace tf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

glm::vec2 OnCircle(float radius, float angle) {
    return {radius * std::cos(angle), radius + radius * std::sin(angle)};
}

} // namespace

void LoopingKit::Awake() {
    // Clockwise halves, so each chain's solid side faces the centre: the inside is the track.
    entry = &MakeHalf("Entry Half", 0.5f * kPi, false);
    exit = &MakeHalf("Exit Half", 1.5f * kPi, true);
    BuildMesh();
}

Collider2D& LoopingKit::MakeHalf(const char* name, float fromAngle, bool exitSide) {
    SceneObject& half = engine().CreateObject(name, &gameObject());
    half.layer = gameObject().layer;
    const int steps = std::max(4, settings.segments / 2);
    ChainShape2D chain;
    chain.loop = false;
    for (int i = 0; i <= steps; ++i)
        chain.points.push_back(
            OnCircle(settings.radius, fromAngle - kPi * static_cast<float>(i) / static_cast<float>(steps)));
    Collider2DDef def;
    def.shape = std::move(chain);
    def.friction = settings.friction;
    Collider2D& collider = half.AddComponent<Collider2D>(std::move(def));
    collider.contactFilter = [this, exitSide](const Collider2D&, const Collider2D& other) {
        return Allows(exitSide, other);
    };
    return collider;
}

void LoopingKit::UpdateFrame() {
    const glm::mat4 world = transform().LocalToWorld();
    centre = glm::vec2(world * glm::vec4(0.0f, settings.radius, 0.0f, 1.0f));
    axisX = glm::normalize(glm::vec2(world[0]));
    framed = true;
}

glm::vec2 LoopingKit::Center() const {
    if (framed) return centre;
    return glm::vec2(transform().TransformPoint({0.0f, settings.radius, 0.0f}));
}

glm::vec2 LoopingKit::Local(glm::vec2 world) const {
    const glm::vec2 d = world - centre;
    return {glm::dot(d, axisX), axisX.x * d.y - axisX.y * d.x};
}

void LoopingKit::FixedUpdate() {
    UpdateFrame(); // the level may have moved the loop after it was made
    PhysicsWorld* world = PhysicsWorld::Find(engine());
    if (!world) return;
    // Every body in the loop's reach, touching the track or not: a bike's chassis and rider go over
    // the top without touching it, and must leave through the entry half with their wheels. A walk
    // over the world's few bodies is cheaper than a tree query that meets every edge of the track.
    const float reach = settings.radius + settings.releaseMargin;
    kept.clear();
    for (b2Body* b = world->box2d().GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->GetFixtureList()) continue;
        const auto* body = reinterpret_cast<const Rigidbody2D*>(b->GetUserData().pointer);
        if (!body) continue;
        const glm::vec2 p = Local({b->GetPosition().x, b->GetPosition().y});
        if (glm::length(p) > reach) continue;                                      // back on the entry half
        if (OnExitHalf(*body) || (p.y > 0 && p.x < 0)) kept.push_back(body->id()); // over the top
    }
    std::swap(onExit, kept);
}

bool LoopingKit::Allows(bool exitSide, const Collider2D& other) const {
    const Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return true; // static things are not riding the loop
    return exitSide == OnExitHalf(*body);
}

bool LoopingKit::OnExitHalf(const Rigidbody2D& body) const {
    return std::find(onExit.begin(), onExit.end(), body.id()) != onExit.end();
}

void LoopingKit::BuildMesh() {
    ring.Clear();
    const int n = std::max(8, settings.segments);
    const float inner = settings.radius, outer = settings.radius + settings.trackWidth;
    for (int i = 0; i <= n; ++i) { // front face: a ring of quads at z = 0
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec2 p = OnCircle(inner, a), q = OnCircle(outer, a) - glm::vec2(0, settings.trackWidth);
        ring.AddVertex({p, 0}, {0, 0, -1}, {static_cast<float>(i) / static_cast<float>(n), 0}, {1, 1, 1, 1});
        ring.AddVertex({q, 0}, {0, 0, -1}, {static_cast<float>(i) / static_cast<float>(n), 1}, {1, 1, 1, 1});
        if (i > 0) {
            const auto b = static_cast<std::uint32_t>(2 * i);
            ring.AddTriangle(b - 2, b - 1, b + 1);
            ring.AddTriangle(b - 2, b + 1, b);
        }
    }
    ring.EndPart();
    const auto base = static_cast<std::uint32_t>(ring.positions.size());
    for (int i = 0; i <= n; ++i) { // the riding surface, facing the centre
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec2 p = OnCircle(inner, a);
        const glm::vec3 normal{-std::cos(a), -std::sin(a), 0};
        const float u = inner * a;
        ring.AddVertex({p, 0}, normal, {u, 0}, {1, 1, 1, 1});
        ring.AddVertex({p, settings.depth}, normal, {u, 1}, {1, 1, 1, 1});
        if (i > 0) {
            const auto b = base + static_cast<std::uint32_t>(2 * i);
            ring.AddTriangle(b - 2, b, b - 1);
            ring.AddTriangle(b, b + 1, b - 1);
        }
    }
    ring.EndPart();
    ++ring.version;
}

} // namespace tf
