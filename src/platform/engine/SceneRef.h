#pragma once
/// SceneRef<T>: a reference to a component or transform that reads as null once its scene object is
/// destroyed (queued or gone), so holders never touch a freed object. It tracks the object, not the
/// component: a component destroyed on its own while the object lives is not noticed.

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

#include <memory>
#include <type_traits>

namespace tf {

/// Lives on the watched object; its destruction marks every SceneRef to the object dead.
class LifetimeToken : public Component {
public:
    ~LifetimeToken() override { *alive = false; }
    const std::shared_ptr<bool>& Alive() const { return alive; }

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

template <typename T> class SceneRef {
public:
    SceneRef() = default;
    SceneRef(T* target) { Reset(target); } // NOLINT: converts like a pointer

    void Reset(T* target) {
        pointer = target;
        alive.reset();
        if (!target) return;
        SceneObject& object = target->gameObject();
        auto* token = object.GetComponent<LifetimeToken>();
        if (!token) token = &object.AddComponent<LifetimeToken>();
        alive = token->Alive();
    }

    T* get() const {
        if (!pointer || !alive || !*alive || pointer->gameObject().IsDestroyed()) return nullptr;
        return pointer;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* pointer = nullptr;
    std::shared_ptr<bool> alive;
};

} // namespace tf
