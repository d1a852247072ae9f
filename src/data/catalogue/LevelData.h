#pragma once
/// LevelData: the modes and their levels, and the merge of saved level progress into them and back.
/// A level is identified by (`ID`, `Mode`). Pointers returned stay valid while the lists keep their
/// size (the catalogue never grows after load).

#include "data/catalogue/LevelMode.h"
#include "data/records/ModelSave.h"
#include "data/records/SavedList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pellam {

struct LevelData {
    std::vector<LevelMode> Modes;

    /// The levels of every mode, mode by mode in list order.
    std::vector<LevelModel*> AllLevels();
    std::vector<const LevelModel*> AllLevels() const;

    /// Clears every level's progress (locked, no time, coins or stars, first time), copies it from
    /// the first saved entry with the same ID and Mode, then opens every mode with an unlocked level.
    void UpdateFromSaveData(const SavedList<LevelModelSave>* saved);
    /// One new entry per level, mode by mode.
    SavedList<LevelModelSave> SaveDataList() const;
    /// Clears time, coins, best time and stars, and FirstTime, of every level.
    void Reset();
    /// Unlocks the lowest-ID level of the mode whose ID is `modeId`, or all its levels with `all`.
    void UnlockMode(std::int32_t modeId, bool all);
    void UnlockAllMode(bool all);
    /// The lowest-ID level of the first mode whose Mode is `modeId`, or nullptr.
    LevelModel* FirstLevel(std::int32_t modeId);
    /// Mode of the first mode, 0 if there is none.
    std::int32_t FirstMode() const;
    /// ID of the lowest-ID unlocked level across all modes, 0 if none.
    std::int32_t FirstUnlock() const;
    /// The first mode whose Mode is `mode`, or nullptr.
    LevelMode* FindMode(std::int32_t mode);
    const LevelMode* FindMode(std::int32_t mode) const;

    /// Why level `level` of mode `mode` cannot be raced ("no mode 9 (modes: 1, 2)", "mode 1 has no
    /// level 999 (levels 1-12)"; with `needUnlocked`, "level 5 of mode 1 is locked"), or nullopt.
    std::optional<std::string> WhyNotRaceable(std::int32_t mode, std::int32_t level, bool needUnlocked) const;

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

} // namespace Pellam
