/*
 * Stamps each event with the time of the latest frame, builds its line before taking the lock, and
 * opens and writes the file under it, so lines from different threads do not mix.
 */
#include "services/LocalAnalytics.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "services/AnalyticsEventJson.h"

#include <fmt/format.h>

namespace tf {

void LocalAnalytics::BeginFrame(const Time& time) {
    now = time.unscaledTime;
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (path.empty()) return;
    const std::string line = DumpEventLine(AnalyticsEventJson(now.load(), name, parameters));
    std::lock_guard lock(mutex);
    // A failed open is remembered, so later events are dropped without another try or warning.
    if (!file.IsOpen() && !openFailed) {
        openFailed = !file.Open(path, maxFileBytes, RotatingFile::Start::Append);
        if (openFailed)
            Log::Warning(fmt::format("[Firebase] cannot write {}: analytics events are dropped", path));
    }
    if (file.IsOpen()) file.Write(line + '\n');
}

} // namespace tf
