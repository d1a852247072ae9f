#pragma once
/// PhysicsWorld: the Box2D world of one engine, run as its EngineSystem. Each fixed step it moves
/// bodies whose Transforms game code moved, steps Box2D (in equal sub-steps), writes the body
/// poses back to the Transforms (lerped for interpolating bodies, also at every frame start), then
/// calls OnTriggerEnter2D/Stay2D/Exit2D on the components of both objects of each trigger pair and
/// runs the actions deferred with RunAfterStep. Nothing happens inside Box2D callbacks except
/// recording and contact filters. Create it after the engine and before any physics component; it
/// may be destroyed before or after the engine. Main thread only.

#include "engine/EngineSystem.h"
#include "physics/JointHandle.h"
#include "physics/TriggerTracker.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class b2World;
struct b2JointDef;

namespace tf {

class Collider2D;
class Engine;
class Rigidbody2D;
namespace detail {
class BodyLink;
}

struct PhysicsWorldDef {
    glm::vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Box2D steps per fixed step while a component asks for fine steps (RequestFineSteps). Two
    /// keep a loaded plank bridge (a long hinge chain) taut, where one lets a bike's weight stretch
    /// it through the floor, and let a bike's springs take a landing before the bump stops do.
    int subSteps = 2;
    /// Box2D steps per fixed step when nothing asked for fine steps. Fewer halve the solver's work
    /// while everything rolls calmly; the same as `subSteps` unless the game chooses otherwise.
    int calmSubSteps = 2;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0;
};

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr int kLayerCount = 16;
    static constexpr std::uint32_t kAllLayers = 0xFFFFu;

    explicit PhysicsWorld(Engine& engine, PhysicsWorldDef def = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world made for `engine`, or nullptr.
    static PhysicsWorld* Find(const Engine& engine);
    Engine& engine() const { return owner; }
    const PhysicsWorldDef& def() const { return settings; }

    glm::vec2 gravity() const;
    void SetGravity(glm::vec2 gravity);
    /// Layers collide by default. Set the matrix before making the colliders it should affect.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool LayersCollide(int layerA, int layerB) const;

    /// Closest non-trigger collider on layers in `layerMask` hit by the ray, or nothing. Colliders
    /// of collision group `ignoreGroup` (when not 0) are looked through: a rig casting from inside.
    std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                        std::uint32_t layerMask = kAllLayers, int ignoreGroup = 0) const;

    /// Runs `action` once the running (or next) step and its trigger dispatch are over: the safe
    /// place for removing joints or bodies from code that may run inside a contact callback.
    void RunAfterStep(std::function<void()> action);
    /// True while Box2D steps (contact filters run then).
    bool IsStepping() const { return stepping; }
    std::uint64_t StepCount() const { return steps; }
    /// Asks for `subSteps` Box2D steps in the next fixed step (the running one, from FixedUpdate).
    void RequestFineSteps() { fineRequested = true; }
    /// Box2D steps taken in the last fixed step.
    int LastSubSteps() const { return lastSubSteps; }

    /// A negative collision group no other caller gets: colliders sharing it never touch each other.
    int NewCollisionGroup();

    JointHandle CreateJoint(const b2JointDef& def);
    /// The Box2D world, for kits that build on Box2D directly.
    b2World& box2d() { return *world; }
    const b2World& box2d() const { return *world; }

    Collider2D* FindCollider(std::uint64_t id) const;
    Rigidbody2D* FindBody(std::uint64_t id) const;

    void BeginFrame(const Time& time) override;
    void FixedStep(const Time& time) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class JointHandle;
    class Router;

    std::uint64_t Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    std::uint64_t Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void AddLink(detail::BodyLink& link);
    void RemoveLink(detail::BodyLink& link);
    void MoveJointHandle(JointHandle& from, JointHandle& to);
    void ReleaseJoint(JointHandle& handle);
    void JointGone(b2Joint& joint);

    void RunDeferred();
    void DispatchTriggers();
    void Deliver(TriggerPhase phase, Collider2D& self, Collider2D& other);

    Engine& owner;
    PhysicsWorldDef settings;
    std::unique_ptr<b2World> world;
    std::unique_ptr<Router> router;
    std::uint16_t layerMasks[kLayerCount];
    std::unordered_map<std::uint64_t, Rigidbody2D*> bodies;
    std::unordered_map<std::uint64_t, Collider2D*> colliders;
    std::unordered_map<b2Joint*, JointHandle*> joints;
    std::vector<detail::BodyLink*> links;
    std::vector<std::function<void()>> deferred;
    TriggerTracker triggers;
    std::uint64_t nextId = 1;
    int lastGroup = 0;
    std::uint64_t steps = 0;
    int lastSubSteps = 0;
    bool fineRequested = false;
    bool stepping = false;
};

} // namespace tf
