#pragma once
/// LevelMode: one game mode and its levels in play order. Modes are numbered 1, 2, ... and each
/// mode's `ID` equals its `Mode`.

#include "data/catalogue/LevelModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pellam {

struct LevelMode {
    std::int32_t ID = 0;
    std::string Name;
    bool Unlock = false; ///< set at load when any of its levels is unlocked
    LEVEL_MODE Mode = LEVEL_MODE::CLASSIC;
    std::vector<LevelModel> levels;

    /// `Unlock`, or any of its levels unlocked.
    bool IsUnlock() const;
    std::int32_t UnlockedLevel() const;
    std::int32_t TotalLevel() const { return static_cast<std::int32_t>(levels.size()); }
    /// The first level with this ID, or nullptr.
    LevelModel* GetLevel(std::int32_t levelId);
    const LevelModel* GetLevel(std::int32_t levelId) const;
    /// The level at 1-based position `index` (1 ... TotalLevel), or nullptr outside that range.
    LevelModel* GetLevelByIndex(std::int32_t index);
    const LevelModel* GetLevelByIndex(std::int32_t index) const;

    friend bool operator==(const LevelMode&, const LevelMode&) = default;
};

} // namespace Pellam
