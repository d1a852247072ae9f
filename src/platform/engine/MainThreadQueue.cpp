/*
 * Gathers work under a mutex and hands it over as one batch; a routine is wrapped as an action
 * that creates it only when run.
 */
#include "engine/MainThreadQueue.h"

namespace tf {

void MainThreadQueue::Enqueue(Action action) {
    std::lock_guard lock(mutex);
    queued.push_back(std::move(action));
}

void MainThreadQueue::EnqueueRoutine(RoutineFactory factory) {
    std::lock_guard lock(mutex);
    queued.push_back([this, factory = std::move(factory)] { startRoutine(factory()); });
}

std::vector<MainThreadQueue::Action> MainThreadQueue::Take() {
    std::lock_guard lock(mutex);
    return std::exchange(queued, {});
}

} // namespace tf
