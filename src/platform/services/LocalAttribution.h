#pragma once
/// LocalAttribution: the desktop stand-in of the attribution service.
/// Supports: advert revenue, written as a tagged log line and appended as one JSON line
///   {"network":"admob","mediation":"GoogleAdMob","revenue":0.008,"currency":"USD"}
/// to its file (none: the log line only). Not supported: installs, conversions, upload.

#include "services/AttributionService.h"

#include <string>

namespace tf {

class LocalAttribution final : public IAttribution {
public:
    explicit LocalAttribution(std::string path) : path(std::move(path)) {}
    void LogAdRevenue(const AdRevenue& revenue) override;

private:
    std::string path;
};

} // namespace tf
