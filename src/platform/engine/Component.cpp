/*
 * Forwards a component's requests to its owner object and engine, which keep the live registry and
 * the routines.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace tf {

Transform& Component::transform() const {
    return owner->transform();
}
Engine& Component::engine() const {
    return owner->engine();
}
const Time& Component::time() const {
    return owner->engine().time();
}

void Component::SetEnabled(bool enable) {
    if (enabledSelf == enable) return;
    enabledSelf = enable;
    // Until the object is constructed and active only the flag changes, and no hook runs.
    if (destroyed || !owner || !owner->constructed || !owner->activeInHierarchy()) return;
    if (enable && !live) owner->engine().SetLive(*this, true);
    if (!enable && live) owner->engine().SetLive(*this, false);
}

bool Component::isActiveAndEnabled() const {
    // SetLive flips this before calling the hook, so it is already true inside OnEnable and false
    // inside OnDisable.
    return live;
}

RoutineId Component::StartRoutine(Routine routine) {
    // Only the object's state counts: a disabled component on an active object may start routines.
    if (!owner->activeInHierarchy() || destroyed) {
        Log::Warning(fmt::format("[Engine] routine not started: object \"{}\" is inactive", owner->name()));
        return 0;
    }
    return owner->engine().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
    owner->engine().routines().Stop(id);
}

void Component::StopAllRoutines() {
    owner->engine().routines().StopAll(this);
}

} // namespace tf
