#include "services/LocalAnalytics.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tf {
namespace {

std::string EventLine(double seconds, std::string_view name, std::span<const AnalyticsParameter> parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    nlohmann::ordered_json line;
    line["t"] = std::round(seconds * 100) / 100;
    line["name"] = name;
    line["params"] = std::move(params);
    // Texts come from game data; broken UTF-8 is replaced rather than failing the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

void LocalAnalytics::BeginFrame(const Time& time) {
    now = time.unscaledTime;
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (path.empty()) return;
    const std::string line = EventLine(now.load(), name, parameters);
    std::lock_guard lock(mutex);
    if (!file.IsOpen() && !openFailed) {
        openFailed = !file.Open(path, maxFileBytes, RotatingFile::Start::Append);
        if (openFailed)
            Log::Warning(fmt::format("[Firebase] cannot write {}: analytics events are dropped", path));
    }
    if (file.IsOpen()) file.Write(line + '\n');
}

} // namespace tf
