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

} // namespace

LocalServices::LocalServices(Engine& engine, const ServicesConfig& config)
    : engine(engine), app(engine.mainThread(), config.firebase.dependencies),
      events(DataFile(engine, AnalyticsFileName)), remote(RemoteOptions(engine, config)) {
    engine.app().internetReachability =
        config.network ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
    engine.AddSystem(events);
    engine.AddSystem(remote);
}

LocalServices::~LocalServices() {
    engine.RemoveSystem(remote);
    engine.RemoveSystem(events);
}

} // namespace tf
