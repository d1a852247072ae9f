#pragma once
// MainThreadQueue: any thread may enqueue; the main thread runs the queued items at its next
// frame update, in the order they were queued. Routines run as engine-owned routines.

#include "engine/Routine.h"

#include <functional>
#include <mutex>
#include <vector>

namespace tf {

class MainThreadQueue {
public:
    using Action = std::function<void()>;
    using RoutineFactory = std::function<Routine()>;

    /// Thread-safe.
    void Enqueue(Action action);
    /// Thread-safe. The routine is created and started on the main thread.
    void EnqueueRoutine(RoutineFactory factory);

    /// Main thread only: takes everything queued so far (items queued while running wait a frame).
    std::vector<Action> Take();

private:
    std::mutex mutex;
    std::vector<Action> queued;
    std::function<void(Routine)> startRoutine;
    friend class Engine;
};

} // namespace tf
