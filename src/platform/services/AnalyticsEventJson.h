#pragma once
/// The JSON of one analytics event, shared by the backends that write events down:
/// {"t":12.34,"name":"Level_all_start","params":{"mode_id":"1"}} with t in seconds rounded to
/// 0.01, texts as JSON strings and numbers as JSON numbers, in the order given.

#include "services/AnalyticsService.h"

#include <nlohmann/json.hpp>
#include <string>

namespace tf {

nlohmann::ordered_json AnalyticsEventJson(double seconds, std::string_view name,
                                          std::span<const AnalyticsParameter> parameters);

/// One line of text; broken UTF-8 from game data is replaced rather than failing the event.
std::string DumpEventLine(const nlohmann::ordered_json& event);

} // namespace tf
