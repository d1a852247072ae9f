#pragma once
/// LocalAnalytics: the desktop stand-in of the analytics service.
/// Supports: every event is appended at once as one JSON line
///   {"t":12.34,"name":"Level_all_start","params":{"mode_id":"1","level_id":"3","car_id":"1"}}
/// where t is the unscaled frame time in seconds (the engine drives it as a system), text values
/// are JSON strings and numbers JSON numbers, in the order given. The file goes on across runs up
/// to MaxFileBytes, then moves to PATH.1 (replacing the one there) and starts again.
/// Not supported: batching, upload (see CollectorAnalytics), user properties.

#include "engine/EngineSystem.h"
#include "engine/RotatingFile.h"
#include "services/AnalyticsService.h"

#include <atomic>
#include <mutex>
#include <string>

namespace tf {

class LocalAnalytics final : public IAnalytics, public EngineSystem {
public:
    static constexpr std::uintmax_t MaxFileBytes = 4 * 1024 * 1024;

    /// Appends to `path`, created on the first event; an empty path drops every event.
    explicit LocalAnalytics(std::string path, std::uintmax_t maxFileBytes = MaxFileBytes)
        : path(std::move(path)), maxFileBytes(maxFileBytes) {}

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void BeginFrame(const Time& time) override;

    const std::string& Path() const { return path; }

private:
    std::string path;
    std::uintmax_t maxFileBytes;
    std::atomic<double> now = 0;
    std::mutex mutex;
    RotatingFile file;
    bool openFailed = false;
};

} // namespace tf
