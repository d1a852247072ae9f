#include "services/LocalServices.h"

#include <fmt/format.h>

namespace tf {
namespace {

std::string DataFile(Engine& engine, std::string_view name) {
    const std::string& dir = engine.app().persistentDataPath;
    return dir.empty() ? std::string() : fmt::format("{}/{}", dir, name);
}

LocalRemoteOptions RemoteOptions(Engine& engine, const ServicesConfig& config) {
    LocalRemoteOptions options;
    options.behaviour = config.firebase.remote;
    options.dataDir = engine.app().persistentDataPath;
    // Fetches start on the main thread, where reading the reachability is safe.
    options.online = [&engine] {
        return engine.app().internetReachability != NetworkReachability::NotReachable;
    };
    return options;
}

LocalAdOptions AdOptions(Engine& engine, const ServicesConfig& config) {
    LocalAdOptions options;
    options.behaviour = config.ads;
    options.online = [&engine] {
        return engine.app().internetReachability != NetworkReachability::NotReachable;
    };
    return options;
}

} // namespace

LocalServices::LocalServices(Engine& engine, const ServicesConfig& config)
    : engine(engine), app(engine.mainThread(), config.firebase.dependencies),
      events(DataFile(engine, AnalyticsFileName)), remote(RemoteOptions(engine, config)),
      adverts(engine.mainThread(), AdOptions(engine, config)),
      revenue(DataFile(engine, AttributionFileName)) {
    engine.app().internetReachability =
        config.network ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
    engine.AddSystem(events);
    engine.AddSystem(remote);
    engine.AddSystem(adverts);
}

LocalServices::~LocalServices() {
    engine.RemoveSystem(adverts);
    engine.RemoveSystem(remote);
    engine.RemoveSystem(events);
}

} // namespace tf
