#pragma once
// SceneObject: a named node of a scene with a Transform and components.
//
// Lifecycle, enforced by the Engine and its tests:
//   create      Awake, then OnEnable if the object is active in the hierarchy (parent first,
//               components in the order they were added). Templates run their builder first,
//               so Awake sees the whole copied hierarchy.
//   start       Start once, before the component's first FixedUpdate or Update. A component
//               created during a frame's updates starts at the next frame.
//   each frame  Start (pending ones), FixedUpdate x N (physics steps, trigger hooks after each),
//               Update, routines, tweens, LateUpdate, render, end-of-frame routines,
//               destruction of what was destroyed during the frame.
//   deactivate  OnDisable (parent first) and the object's routines stop; activation cascades
//               to children whose own flag is set.
//   destroy     Engine::Destroy queues; at the end of the frame OnDisable (if live) then OnDestroy,
//               children with their parent.

#include "engine/Component.h"
#include "engine/Transform.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tf {

class Engine;
class Scene;

class SceneObject {
public:
    SceneObject(Engine& engine, Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }
    Engine& engine() const { return *ownerEngine; }
    Scene& scene() const { return *ownerScene; }

    int layer = 0;
    std::string tag;

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInTree; }
    /// Sets the object's own flag; OnEnable/OnDisable cascade through the children it affects.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyQueued; }

    SceneObject* parent() const;
    /// Moves this object under `parent` (nullptr: a root of the parent's scene, or of its own).
    /// With `worldPositionStays`, the world position, rotation and scale are kept.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);

    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from tf::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->usesHook = FrameHooksOf<T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T> T* GetComponent() const {
        for (const auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed) return typed;
        return nullptr;
    }

    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed) found.push_back(typed);
        return found;
    }

    /// Depth-first, this object first. Inactive objects are skipped unless `includeInactive`.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        auto visit = [&](const SceneObject& o) { return (found = o.GetComponent<T>()) == nullptr; };
        VisitTree(includeInactive, visit);
        return found;
    }

    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        auto visit = [&](const SceneObject& o) {
            for (T* c : o.GetComponents<T>())
                found.push_back(c);
            return true;
        };
        VisitTree(includeInactive, visit);
        return found;
    }

    template <typename T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& AllComponents() const { return components; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class Component;
    friend class SceneManager;

    /// Calls visit(object) depth-first until it returns false; returns false once stopped.
    template <typename Visit> bool VisitTree(bool includeInactive, Visit& visit) const {
        if (!includeInactive && !activeInTree) return true;
        if (!visit(*this)) return false;
        for (const Transform* child : ownTransform.children)
            if (!child->gameObject().VisitTree(includeInactive, visit)) return false;
        return true;
    }

    /// Which frame hooks T overrides. `&T::Update` names Component's own no-op exactly when neither T
    /// nor a base between overrides it; an override this class may not name (private) also counts.
    template <typename T> static constexpr std::array<bool, kFrameHookCount> FrameHooksOf() {
        using Hook = void (Component::*)();
        constexpr bool baseFixed = requires {
            requires std::is_same_v<decltype(&T::FixedUpdate), Hook>;
        };
        constexpr bool baseUpdate = requires {
            requires std::is_same_v<decltype(&T::Update), Hook>;
        };
        constexpr bool baseLate = requires {
            requires std::is_same_v<decltype(&T::LateUpdate), Hook>;
        };
        return {!baseFixed, !baseUpdate, !baseLate};
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInTree();
    std::size_t RootIndex() const;
    void SetRootIndex(std::size_t index);

    Engine* ownerEngine;
    Scene* ownerScene;
    std::string objectName;
    Transform ownTransform{*this};
    std::vector<std::unique_ptr<Component>> components;
    bool activeFlag = true;
    bool activeInTree = false;
    bool constructed = false; ///< lifecycle hooks run only once construction finished
    bool destroyQueued = false;
};

} // namespace tf
