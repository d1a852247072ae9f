/*
 * Queues a copy of the configured status with the callback; an empty callback queues nothing.
 */
#include "services/LocalFirebaseApp.h"

namespace tf {

void LocalFirebaseApp::CheckAndFixDependenciesAsync(DependencyCallback done) {
    if (!done) return;
    mainThread.Enqueue([done = std::move(done), status = checkResult] { done(status); });
}

} // namespace tf
