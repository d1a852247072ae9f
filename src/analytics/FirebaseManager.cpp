/*
 * Brings Firebase up as a chain of callbacks: dependency check, default instance, registered
 * defaults, fetch, activation, then the copy into the player's settings. Each link starts the next
 * only on success, so a failure ends the chain and leaves the settings as they were. The fetch
 * callback hands the last step to the main thread queue. Callbacks reach the manager through a
 * weak handle that OnDestroy empties, and the static instance pointer decides which manager may
 * reset the shared statuses. The services must be set before InitFirebase.
 */
#include "analytics/FirebaseManager.h"

#include "data/DataManager.h"
#include "data/records/RemoteConfigRanges.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "analytics/FirebaseLogger.h"
#include "analytics/RemoteKeys.h"

#include <chrono>
#include <fmt/format.h>

namespace Pellam {
namespace {

// Splits the time into a whole day and the remainder, then drops the fraction of a second: 3 h 4
// min 5.9 s into 2 January 1970 prints "1970-01-02 03:04:05 UTC". Flooring keeps the remainder
// non-negative for times before 1970 too.
std::string FormatUtc(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto day = floor<days>(when);
    const year_month_day date(day);
    const hh_mm_ss time(floor<seconds>(when - day));
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

} // namespace

FirebaseStatus FirebaseManager::Status() {
    const FirebaseManager* manager = Instance();
    return manager ? manager->status : FirebaseStatus::Faulted;
}

// A null result means either that no manager is registered or that it was given no analytics
// service.
tf::IAnalytics* FirebaseManager::Analytics() {
    const FirebaseManager* manager = Instance();
    return manager ? manager->services.analytics : nullptr;
}

void FirebaseManager::Awake() {
    FirebaseManager* none = nullptr;
    // The exchange succeeds only while no manager is registered, so testing and claiming the slot
    // are one atomic step. A later manager must return before it marks its object to survive scene
    // changes.
    if (!instance.compare_exchange_strong(none, this)) {
        tf::Log::Warning("[Firebase] a second FirebaseManager was created; it removes itself");
        engine().Destroy(*this);
        return;
    }
    if (!gameObject().parent()) engine().DontDestroyOnLoad(gameObject());
}

void FirebaseManager::OnDestroy() {
    // Dropping the only lasting strong reference makes later lock() calls fail, so callbacks still
    // under way find no manager.
    self.reset();
    // The exchange fails for a duplicate that Awake turned away, so its destruction leaves the
    // real manager's registration and statuses alone.
    FirebaseManager* me = this;
    // The statuses belong to the registered manager; a new one starts from scratch.
    if (instance.compare_exchange_strong(me, nullptr)) {
        AnalyticStatus = FirebaseStatus::Initialing;
        RemoteStatus = FirebaseStatus::Initialing;
    }
}

// --- boot ----------------------------------------------------------------------------------------

void FirebaseManager::InitFirebase(std::function<void()> onSuccess) {
    timeStartStep = clock->UtcNow();
    // Stored before the asynchronous check starts, so the callback is in place however soon the
    // chain finishes. The early return below does not call it.
    OnRemoteSuccess = std::move(onSuccess);
    if (!services.app) {
        tf::Log::Warning("[Firebase] no Firebase app service: analytics and remote settings stay off");
        AnalyticStatus = FirebaseStatus::UnkownError;
        return;
    }
    services.app->CheckAndFixDependenciesAsync([handle = Handle(self)](tf::DependencyStatus dependencies) {
        if (auto manager = handle.lock()) (*manager)->OnDependencies(dependencies);
    });
}

void FirebaseManager::OnDependencies(tf::DependencyStatus dependencies) {
    AnalyticStatus = FirebaseStatus::Initialing;
    if (dependencies != tf::DependencyStatus::Available) {
        AnalyticStatus = FirebaseStatus::UnkownError;
        if (logDebug)
            tf::Log::Error(fmt::format("[Firebase] Could not resolve all Firebase dependencies: {}",
                                       tf::DependencyStatusName(dependencies)));
        return;
    }
    // Analytics opens here, before remote settings are fetched, so events do not depend on the
    // fetch succeeding.
    AnalyticStatus = FirebaseStatus::Initialized;
    services.app->EnsureDefaultInstance();
    if (logDebug) tf::Log::Info("[Firebase] Init firebase successful");
    InitRemoteConfig();
}

void FirebaseManager::InitRemoteConfig() {
    RemoteStatus = FirebaseStatus::Initialing;
    // Takes a snapshot of the loaded settings, or the built-in values when there is no data
    // service. It is corrected before use because it is both registered with the service and used
    // by SetAllKeys as the fallback for refused values.
    registeredDefaults = DataManager::Instance ? DataManager::Instance->remoteConfig : RemoteConfig{};
    KeepRemoteInRange(registeredDefaults, RemoteConfig{}, "[Firebase Remote] registered default ");
    if (!services.remoteConfig) {
        tf::Log::Warning("[Firebase Remote] no remote configuration service: the settings stay as loaded");
        return;
    }
    const std::vector<tf::RemoteDefault> defaults = RemoteDefaults(registeredDefaults);
    // Defaults are registered before the fetch, so the service already knows them when values are
    // read.
    services.remoteConfig->SetDefaults(defaults);
    FetchFireBase();
}

// --- fetch, worker side --------------------------------------------------------------------------

void FirebaseManager::FetchFireBase() {
    // Checked again because this is public and can be called without InitRemoteConfig.
    if (!services.remoteConfig) return;
    tf::IRemoteConfig& remote = *services.remoteConfig;
    tf::MainThreadQueue& mainThread = engine().mainThread();
    // The service and the queue are captured by reference, so the callback needs nothing from the
    // manager on the worker thread. Both must outlive the fetch.
    remote.FetchAsync(std::chrono::seconds(0), [&remote, &mainThread, handle = Handle(self)] {
        OnFetchComplete(remote, mainThread, handle);
    });
}

void FirebaseManager::OnFetchComplete(tf::IRemoteConfig& remote, tf::MainThreadQueue& mainThread,
                                      Handle handle) {
    const tf::FetchInfo info = remote.Info();
    switch (info.lastFetchStatus) {
    // RemoteStatus is not touched yet: it becomes Initialized in SetAllKeys, once the values are
    // in place. The flag given to the activation callback is ignored, so the values are applied
    // either way.
    case tf::LastFetchStatus::Success:
        // The settings record is read every frame: it is written on the main thread only.
        remote.ActivateAsync([&mainThread, handle](bool) {
            mainThread.Enqueue([handle] {
                if (auto manager = handle.lock()) (*manager)->SetAllKeys();
            });
        });
        return;
    case tf::LastFetchStatus::Failure:
        RemoteStatus = FirebaseStatus::UnkownError;
        if (info.lastFetchFailureReason == tf::FetchFailureReason::Throttled)
            tf::Log::Warning("[Firebase Remote] Fetch throttled until " + FormatUtc(info.throttledEndTime));
        else if (info.lastFetchFailureReason == tf::FetchFailureReason::Error)
            tf::Log::Warning("[Firebase Remote] Fetch failed for unknown reason");
        return;
    case tf::LastFetchStatus::Pending:
        RemoteStatus = FirebaseStatus::Pending;
        tf::Log::Warning("[Firebase Remote] Latest Fetch call still pending.");
        return;
    case tf::LastFetchStatus::NoFetchYet:
        break;
    }
    // Reached for NoFetchYet and for a status outside the listed cases.
    RemoteStatus = FirebaseStatus::UnkownError;
}

// --- apply, main thread --------------------------------------------------------------------------

void FirebaseManager::SetAllKeys() {
    DataManager* data = DataManager::Instance;
    if (!data || !services.remoteConfig) return;
    RemoteConfig& target = data->_player.remoteConfig;
    // Writes straight into the player's record, then copies it to the data service. Status and
    // callback come last, so whoever reacts to them sees the new values in both.
    ReadRemoteKeys(*services.remoteConfig, registeredDefaults, target);
    data->remoteConfig = target; // both hold the fetched record
    RemoteStatus = FirebaseStatus::Initialized;
    ReportFetched();
}

void FirebaseManager::ReportFetched() {
    // Counted from InitFirebase, also when FetchFireBase is called again later. The division drops
    // the fraction: 2.9 s gives 2.
    const std::int64_t elapsed = (clock->UtcNow().ticks - timeStartStep.ticks) / DateTime::TicksPerSecond;
    FirebaseLogger::RegularEvent("Fetch_remote_success", static_cast<std::int32_t>(elapsed % 60));
    if (OnRemoteSuccess) OnRemoteSuccess();
}

} // namespace Pellam
