#pragma once
/// Building blocks of the event catalogue: parameters in the catalogue's formats, the zero-padded
/// level numbers of the detail events, the debug line and the guard that keeps failures away
/// from the caller.

#include "engine/Log.h"
#include "analytics/FirebaseLogger.h"

#include <cstdint>
#include <exception>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace Pellam::events {

using Params = std::vector<tf::AnalyticsParameter>;

inline tf::AnalyticsParameter Text(std::string_view name, std::string_view value) {
    return {std::string(name), std::string(value)};
}
inline tf::AnalyticsParameter Text(std::string_view name, std::int32_t value) {
    return {std::string(name), std::to_string(value)};
}
inline tf::AnalyticsParameter Decimal(std::string_view name, double value) {
    return {std::string(name), value};
}
inline tf::AnalyticsParameter Integer(std::string_view name, std::int64_t value) {
    return {std::string(name), value};
}

/// At least `digits` digits, the sign in front: Pad(5, 2) is "05", Pad(-5, 2) is "-05".
inline std::string Pad(std::int32_t value, int digits) {
    const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    return fmt::format("{}{:0{}}", value < 0 ? "-" : "", magnitude, digits);
}

/// Writes prefix + the formatted text when debug lines are on.
template <typename... Args> void Debug(fmt::format_string<Args...> format, Args&&... args) {
    if (!FirebaseLogger::LogDebug()) return;
    tf::Log::Info(
        fmt::format("{}{}", FirebaseLogger::prefix, fmt::format(format, std::forward<Args>(args)...)));
}

/// Runs one event operation; anything it throws is logged with the operation's name.
template <typename Body> void Safely(std::string_view operation, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        tf::Log::Error(fmt::format("[Firebase] {} failed: {}", operation, e.what()));
    } catch (...) {
        tf::Log::Error(fmt::format("[Firebase] {} failed", operation));
    }
}

} // namespace Pellam::events
