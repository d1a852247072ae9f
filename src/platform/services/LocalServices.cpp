#include "services/LocalServices.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace tf {
namespace {

// Returns an empty path when the engine has no data directory, so no file name is ever joined to
// an empty one.
std::string DataFile(Engine& engine, std::string_view name) {
    const std::string& dir = engine.app().persistentDataPath;
    return dir.empty() ? std::string() : fmt::format("{}/{}", dir, name);
}

// The closure holds a reference to the engine, so the engine must outlive every service given it.
// Later changes to the reachability take effect at the next query.
std::function<bool()> Online(Engine& engine) {
    // Asked on the main thread, where reading the reachability is safe.
    return [&engine] { return engine.app().internetReachability != NetworkReachability::NotReachable; };
}

LocalRemoteOptions RemoteOptions(Engine& engine, const ServicesConfig& config) {
    LocalRemoteOptions options;
    options.behaviour = config.firebase.remote;
    options.dataDir = engine.app().persistentDataPath;
    options.online = Online(engine);
    return options;
}

// Returns null when no address is configured or there is nowhere to keep the queue; callers must
// test for it.
std::unique_ptr<CollectorAnalytics> MakeCollector(Engine& engine, const AnalyticsStandInConfig& config) {
    if (config.url.empty()) return nullptr;
    const std::string queueDir = DataFile(engine, LocalServices::AnalyticsQueueFolder);
    if (queueDir.empty()) {
        Log::Warning("[Analytics] no data directory to queue events in: nothing goes to the collector");
        return nullptr;
    }
    CollectorOptions options;
    options.url = config.url;
    // The limit is configured in kilobytes and passed on in bytes: 64 becomes 65536. Widening
    // before the multiplication keeps the product out of int arithmetic.
    options.queue = {queueDir, static_cast<std::size_t>(config.queueKilobytes) * 1024,
                     static_cast<std::size_t>(config.batchEvents)};
    options.timeoutSeconds = config.timeoutSeconds;
    options.online = Online(engine);
    return std::make_unique<CollectorAnalytics>(std::move(options));
}

LocalAdOptions AdOptions(Engine& engine, const ServicesConfig& config) {
    LocalAdOptions options;
    options.behaviour = config.ads;
    options.online = Online(engine);
    options.screen = &engine.app();
    return options;
}

LocalConsentOptions ConsentOptions(Engine& engine, const ServicesConfig& config) {
    return {config.consent, Online(engine)};
}

LocalReviewOptions ReviewOptions(Engine& engine, const ServicesConfig& config) {
    return {config.review, Online(engine)};
}

} // namespace

// Members are initialised in the order the class declares them, and each takes what it needs from
// `engine` and `config`, not from a sibling.
LocalServices::LocalServices(Engine& engine, const ServicesConfig& config)
    : engine(engine), app(engine.mainThread(), config.firebase.dependencies),
      events(DataFile(engine, AnalyticsFileName)), upload(MakeCollector(engine, config.firebase.analytics)),
      remote(RemoteOptions(engine, config)), adverts(engine.mainThread(), AdOptions(engine, config)),
      revenue(DataFile(engine, AttributionFileName)),
      consentPlatform(engine.mainThread(), engine.prefs(), ConsentOptions(engine, config)),
      storeReview(engine.mainThread(), ReviewOptions(engine, config)) {
    // Overwrites whatever reachability the engine held, and does so before the systems are
    // registered.
    engine.app().internetReachability =
        config.network ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
    // Local events are always part of the combined analytics; the collector joins only when it was
    // created.
    allAnalytics.Add(events);
    engine.AddSystem(events);
    if (upload) {
        allAnalytics.Add(*upload);
        engine.AddSystem(*upload);
    }
    engine.AddSystem(remote);
    engine.AddSystem(adverts);
    engine.AddSystem(consentPlatform);
}

LocalServices::~LocalServices() {
    // Removal mirrors registration in reverse. It has to happen in this body, because the members
    // are destroyed right after it and the engine would otherwise be left with dangling systems.
    engine.RemoveSystem(consentPlatform);
    engine.RemoveSystem(adverts);
    engine.RemoveSystem(remote);
    if (upload) engine.RemoveSystem(*upload);
    engine.RemoveSystem(events);
}

} // namespace tf
