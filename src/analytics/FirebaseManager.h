#pragma once
/// FirebaseManager: starts the Firebase services at boot, registers the remote defaults, fetches
/// and activates the remote settings and copies them into the data service's RemoteConfig, then
/// reports the fetch and calls back the router. Keeps the readiness of analytics for the event
/// catalogue. One per run: the first created is `Instance()` and survives scene changes; a later
/// one removes itself. Main thread, except the two status fields, which any thread may read.

#include "data/Clock.h"
#include "data/records/RemoteConfig.h"
#include "engine/Component.h"
#include "services/FirebaseServices.h"
#include "analytics/FirebaseStatus.h"

#include <atomic>
#include <functional>
#include <memory>

namespace tf {
class MainThreadQueue;
}

namespace Pellam {

class FirebaseManager : public tf::Component {
public:
    bool logDebug = false; ///< writes the initialization log lines

    static FirebaseManager* Instance() { return instance.load(); }
    /// The manager's own status; Faulted when there is no manager.
    static FirebaseStatus Status();
    /// Events are sent only while this is Initialized.
    static inline std::atomic<FirebaseStatus> AnalyticStatus{FirebaseStatus::Initialing};
    static inline std::atomic<FirebaseStatus> RemoteStatus{FirebaseStatus::Initialing};
    /// Called on the main thread once fetched values are applied.
    std::function<void()> OnRemoteSuccess;
    DateTime timeStartStep; ///< when InitFirebase was called (UTC)

    /// Before InitFirebase: the services to talk to (a missing one is skipped with a log line).
    void SetServices(tf::FirebaseServices services) { this->services = services; }
    /// `clock` must outlive the manager.
    void SetClock(const Clock& clock) { this->clock = &clock; }
    /// The analytics service of the registered manager, or nullptr.
    static tf::IAnalytics* Analytics();

    /// Starts everything; `onSuccess` becomes OnRemoteSuccess. Called once at boot.
    void InitFirebase(std::function<void()> onSuccess);
    /// Fetches again with no cache, then activates and applies as at boot.
    void FetchFireBase();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Handle = std::weak_ptr<FirebaseManager*>;

    void OnDependencies(tf::DependencyStatus dependencies);
    void InitRemoteConfig();
    /// Runs on the service's worker thread: touches only the service, the queue and the statuses.
    static void OnFetchComplete(tf::IRemoteConfig& remote, tf::MainThreadQueue& mainThread, Handle handle);
    void SetAllKeys();
    void ReportFetched();

    static inline std::atomic<FirebaseManager*> instance = nullptr;
    FirebaseStatus status = FirebaseStatus::UnAvailable;
    tf::FirebaseServices services;
    const Clock* clock = &SystemClock::Shared();
    RemoteConfig registeredDefaults;
    /// Callbacks hold a weak handle, so one that arrives after the manager is gone does nothing.
    std::shared_ptr<FirebaseManager*> self = std::make_shared<FirebaseManager*>(this);
};

} // namespace Pellam
