/*
 * Answers questions about one mode by scanning its levels on each call, so results follow a
 * level's `Unlock` at once, without a cached count. Levels are reached either by ID or by
 * position, which differ whenever the IDs do not run 1, 2, 3 in list order.
 */
#include "data/catalogue/LevelMode.h"

#include "data/catalogue/IdLookup.h"

#include <algorithm>

namespace Pellam {

bool LevelMode::IsUnlock() const {
    return Unlock || std::ranges::any_of(levels, [](const LevelModel& level) { return level.Unlock; });
}

std::int32_t LevelMode::UnlockedLevel() const {
    return static_cast<std::int32_t>(
        std::ranges::count_if(levels, [](const LevelModel& l) { return l.Unlock; }));
}

LevelModel* LevelMode::GetLevel(std::int32_t levelId) {
    return FindById(levels, levelId);
}

const LevelModel* LevelMode::GetLevel(std::int32_t levelId) const {
    return FindById(levels, levelId);
}

LevelModel* LevelMode::GetLevelByIndex(std::int32_t index) {
    // Position 0 and below would read before the list; they name no level.
    if (index < 1 || index > TotalLevel()) return nullptr;
    // Position 1 is levels[0]; with 12 levels, position 12 is levels[11] and 13 has been refused
    // above.
    return &levels[static_cast<std::size_t>(index - 1)];
}

const LevelModel* LevelMode::GetLevelByIndex(std::int32_t index) const {
    if (index < 1 || index > TotalLevel()) return nullptr;
    return &levels[static_cast<std::size_t>(index - 1)];
}

} // namespace Pellam
