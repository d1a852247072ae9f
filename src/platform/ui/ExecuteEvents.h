#pragma once
/// ExecuteEvents: delivery of one UI event to the handlers of an object or of its nearest ancestor.

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <vector>

namespace tf::ExecuteEvents {

/// Calls `call(handler)` on each active, enabled component of `target` implementing Handler.
/// Returns whether there was one.
template <typename Handler, typename Call> bool Execute(SceneObject* target, Call&& call) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<Handler*> handlers = target->GetComponents<Handler>(); // handlers may add components
    bool any = false;
    for (Handler* handler : handlers) {
        auto* component = dynamic_cast<Component*>(handler);
        if (!component || !component->isActiveAndEnabled()) continue;
        any = true;
        call(*handler);
    }
    return any;
}

template <typename Handler> bool CanHandle(const SceneObject& object) {
    for (Handler* handler : object.GetComponents<Handler>())
        if (auto* component = dynamic_cast<Component*>(handler); component && component->isActiveAndEnabled())
            return true;
    return false;
}

/// The nearest of `start` and its ancestors with an active handler, or nullptr.
template <typename Handler> SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->parent())
        if (o->activeInHierarchy() && CanHandle<Handler>(*o)) return o;
    return nullptr;
}

/// Delivers to the nearest handler; returns the object that took it, or nullptr.
template <typename Handler, typename Call> SceneObject* ExecuteHierarchy(SceneObject* start, Call&& call) {
    SceneObject* target = GetEventHandler<Handler>(start);
    if (target) Execute<Handler>(target, call);
    return target;
}

} // namespace tf::ExecuteEvents
