#pragma once
/// LocalFirebaseApp: the desktop stand-in of the Firebase app.
/// Supports: a dependency check that answers the configured status at the next frame, through the
/// main-thread queue; creating the default app (remembered, nothing else happens).

#include "engine/MainThreadQueue.h"
#include "services/FirebaseAppService.h"

#include <atomic>

namespace tf {

class LocalFirebaseApp final : public IFirebaseApp {
public:
    /// `mainThread` must outlive this app and every check it answers.
    LocalFirebaseApp(MainThreadQueue& mainThread, DependencyStatus checkResult)
        : mainThread(mainThread), checkResult(checkResult) {}

    void CheckAndFixDependenciesAsync(DependencyCallback done) override;
    void EnsureDefaultInstance() override { created = true; }

    bool DefaultInstanceCreated() const { return created; }

private:
    MainThreadQueue& mainThread;
    DependencyStatus checkResult;
    std::atomic<bool> created = false;
};

} // namespace tf
