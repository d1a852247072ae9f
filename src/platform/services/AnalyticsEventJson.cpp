/*
 * Builds an event as ordered JSON and writes it as one line.
 */
#include "services/AnalyticsEventJson.h"

#include <cmath>

namespace tf {

nlohmann::ordered_json AnalyticsEventJson(double seconds, std::string_view name,
                                          std::span<const AnalyticsParameter> parameters) {
    // Starts as an object so that an event without parameters carries {} and not null. A repeated
    // name keeps its first place but takes the last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    nlohmann::ordered_json event;
    // 12.3456 becomes 1234.56, rounds to 1235 and is stored as 12.35.
    event["t"] = std::round(seconds * 100) / 100;
    event["name"] = name;
    event["params"] = std::move(params);
    return event;
}

std::string DumpEventLine(const nlohmann::ordered_json& event) {
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace tf
