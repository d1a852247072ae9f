#pragma once
// Component: a behaviour attached to one SceneObject. The engine calls the hooks below; the
// order is documented in SceneObject.h. Hooks are never called on a destroyed component.
// FixedUpdate, Update and LateUpdate run only on components whose type overrides them: the
// engine walks just those each frame (most components, bodies, colliders, renderers, use none).

#include "engine/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tf {

class Collider2D;
class Engine;
class PhysicsWorld;
class SceneObject;
class Transform;
struct Time;

/// The hooks the engine calls every frame or physics step; indexes Component's per-hook fields.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t kFrameHookCount = 3;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return enabledSelf; }
    /// Enables or disables this component alone; OnEnable/OnDisable follow when it matters.
    void SetEnabled(bool enable);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs `routine` until its first wait, then from the frame loop. Returns 0 (and logs) when the
    /// object is inactive. Routines stop when the object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class PhysicsWorld; // delivers the trigger hooks after each step

    SceneObject* owner = nullptr;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool live = false;                               ///< OnEnable ran and OnDisable has not
    bool destroyed = false;                          ///< OnDestroy ran or is queued
    std::size_t slot = static_cast<std::size_t>(-1); ///< index in the live registry while live
    /// Which frame hooks the type overrides (set by AddComponent); only those lists hold it.
    std::array<bool, kFrameHookCount> usesHook{true, true, true};
    std::array<std::size_t, kFrameHookCount> hookSlots{}; ///< index in each used hook's list while live
};

} // namespace tf
