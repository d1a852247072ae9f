/*
 * Logs a fault first, then moves its text into the list that ok() checks.
 */
#include "kits/ContentReport.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace tf {

void ContentReport::Error(std::string_view kit, std::string reason) {
    Log::Error(fmt::format("[{}] level \"{}\": {}", kit, level.empty() ? "(unnamed)" : level, reason));
    errors.push_back(std::move(reason));
}

} // namespace tf
