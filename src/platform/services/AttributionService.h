#pragma once
/// IAttribution: the install-attribution service; the game reports advert revenue to it.
/// Main thread only.

#include <map>
#include <string>
#include <string_view>

namespace tf {

enum class MediationNetwork { GoogleAdMob, IronSource, ApplovinMax };

struct AdRevenue {
    std::string network; ///< "admob"
    MediationNetwork mediation = MediationNetwork::GoogleAdMob;
    double revenue = 0; ///< currency units
    std::string currencyCode;
    std::map<std::string, std::string> extra;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
};

} // namespace tf
