/*
 * Reports each advert revenue to the log first and then, if a path is set, to a file of JSON lines
 * that is opened anew for every call, so no state is kept between calls.
 */
#include "services/LocalAttribution.h"

#include "engine/Log.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace tf {
namespace {

std::string_view MediationName(MediationNetwork network) {
    switch (network) {
    case MediationNetwork::GoogleAdMob:
        return "GoogleAdMob";
    case MediationNetwork::IronSource:
        return "IronSource";
    case MediationNetwork::ApplovinMax:
        return "ApplovinMax";
    }
    return "?";
}

} // namespace

void LocalAttribution::LogAdRevenue(const AdRevenue& revenue) {
    Log::Info(fmt::format("[AppsFlyer] ad revenue {} {:.6f} {}", revenue.network, revenue.revenue,
                          revenue.currencyCode));
    if (path.empty()) return;
    nlohmann::json line = {{"network", revenue.network},
                           {"mediation", MediationName(revenue.mediation)},
                           {"revenue", revenue.revenue},
                           {"currency", revenue.currencyCode}};
    // The key is absent when there are no extras, so a reader of the file must not count on it.
    if (!revenue.extra.empty()) line["extra"] = revenue.extra;
    std::ofstream file(path, std::ios::app);
    // A failed open loses this line only: the next call tries again.
    if (!file) {
        Log::Warning(fmt::format("[AppsFlyer] cannot append to {}", path));
        return;
    }
    file << line.dump() << '\n';
}

} // namespace tf
