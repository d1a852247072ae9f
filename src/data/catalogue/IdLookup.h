#pragma once
/// Lookups by `ID` shared by the catalogue lists. The first-entry rule: the lowest `ID` among the
/// entries that pass a test, the earliest of equal IDs winning; 0 when none passes.

#include <cstdint>

namespace Pellam {

template <typename Range, typename Pred> auto* LowestIdWhere(Range& entries, Pred pred) {
    decltype(&*entries.begin()) best = nullptr;
    for (auto& entry : entries)
        if (pred(entry) && (!best || entry.ID < best->ID)) best = &entry;
    return best;
}

template <typename Range> std::int32_t FirstUnlockId(const Range& entries) {
    const auto* first = LowestIdWhere(entries, [](const auto& entry) { return entry.Unlock; });
    return first ? first->ID : 0;
}

/// The first entry with this ID, or nullptr.
template <typename Range> auto* FindById(Range& entries, std::int32_t id) {
    decltype(&*entries.begin()) found = nullptr;
    for (auto& entry : entries)
        if (entry.ID == id) {
            found = &entry;
            break;
        }
    return found;
}

} // namespace Pellam
