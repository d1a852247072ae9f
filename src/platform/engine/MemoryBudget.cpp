/*
 * Keeps a list of measured kinds and, on each sample, refreshes their current and peak bytes and
 * warns about those past their budget.
 */
#include "engine/MemoryBudget.h"

#include "engine/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace tf {

void MemoryBudget::Add(std::string name, std::size_t budgetBytes, std::function<std::size_t()> measure) {
    all.push_back({std::move(name), budgetBytes, std::move(measure)});
}

void MemoryBudget::Sample() {
    constexpr double kMb = 1024.0 * 1024.0;
    for (MemoryKind& kind : all) {
        // A kind added without a measure function counts as empty.
        kind.bytes = kind.measure ? kind.measure() : 0;
        kind.peakBytes = std::max(kind.peakBytes, kind.bytes);
        // Exactly at the budget is not over; one byte more is.
        if (!kind.over() || kind.overReported) continue;
        kind.overReported = true; // once a run: a kind that stays over would fill the log
        Log::Warning(fmt::format("[Memory] {} over budget: {:.1f} MB of {:.1f} MB", kind.name,
                                 static_cast<double>(kind.bytes) / kMb,
                                 static_cast<double>(kind.budgetBytes) / kMb));
    }
}

} // namespace tf
