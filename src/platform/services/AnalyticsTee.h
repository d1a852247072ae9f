#pragma once
/// AnalyticsTee: hands every event to each of its backends in turn (the local event log and the
/// collector client). Backends are not owned and must outlive the tee; set them before events flow.

#include "services/AnalyticsService.h"

#include <vector>

namespace tf {

class AnalyticsTee final : public IAnalytics {
public:
    void Add(IAnalytics& backend) { backends.push_back(&backend); }
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
        for (IAnalytics* backend : backends)
            backend->LogEvent(name, parameters);
    }

private:
    std::vector<IAnalytics*> backends;
};

} // namespace tf
