/*
 * Merges saved progress into the tree of modes and levels, writes it back out, unlocks levels and
 * answers whether one can be raced. Operations on the whole catalogue go through AllLevels, which
 * flattens the tree into pointers to the stored levels, so writing through them changes the
 * catalogue itself. UnlockMode finds a mode by `ID` while FindMode and its callers compare `Mode`;
 * the two agree only as long as both numbers are equal in each mode.
 */
#include "data/catalogue/LevelData.h"

#include "data/catalogue/IdLookup.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

std::int32_t ModeNumber(LEVEL_MODE mode) {
    return static_cast<std::int32_t>(mode);
}

// Both fields must match because level numbers repeat from mode to mode. A null list acts like an
// empty one: no level has an entry.
const LevelModelSave* FindSaved(const SavedList<LevelModelSave>* saved, const LevelModel& level) {
    if (!saved) return nullptr;
    for (const LevelModelSave& entry : *saved)
        if (entry.ID == level.ID && entry.Mode == level.Mode) return &entry;
    return nullptr;
}

// Shared by the const and non-const FindMode; the pointer type takes its constness from `modes`.
// front() is only named inside decltype and never runs, so an empty list is fine.
template <typename Modes> auto* FindModeIn(Modes& modes, std::int32_t mode) {
    decltype(&modes.front()) found = nullptr;
    for (auto& entry : modes)
        if (ModeNumber(entry.Mode) == mode) {
            found = &entry;
            break;
        }
    return found;
}

void ClearProgress(LevelModel& level) {
    level.Unlock = false;
    level.Time = 0;
    level.Coin = 0;
    level.BestTime = 0;
    level.Star = 0;
    level.FirstTime = true;
}

// Opens levels but locks none, and leaves the mode's own `Unlock` as it is; IsUnlock still reports
// the mode as open through its levels. Without `all` the lowest ID decides, not the list position,
// and a mode without levels is left unchanged.
void UnlockLevels(LevelMode& mode, bool all) {
    if (all) {
        for (LevelModel& level : mode.levels)
            level.Unlock = true;
    } else if (LevelModel* first = LowestIdWhere(mode.levels, [](const LevelModel&) { return true; })) {
        first->Unlock = true;
    }
}

} // namespace

// The pointers lead into the `levels` vectors, so adding or removing modes or levels can leave
// them dangling.
std::vector<LevelModel*> LevelData::AllLevels() {
    std::vector<LevelModel*> all;
    for (LevelMode& mode : Modes)
        for (LevelModel& level : mode.levels)
            all.push_back(&level);
    return all;
}

std::vector<const LevelModel*> LevelData::AllLevels() const {
    std::vector<const LevelModel*> all;
    for (const LevelMode& mode : Modes)
        for (const LevelModel& level : mode.levels)
            all.push_back(&level);
    return all;
}

void LevelData::UpdateFromSaveData(const SavedList<LevelModelSave>* saved) {
    for (LevelModel* level : AllLevels()) {
        // Cleared before the lookup, so a level without an entry ends up locked instead of keeping
        // progress from an earlier merge.
        ClearProgress(*level);
        if (const LevelModelSave* entry = FindSaved(saved, *level)) {
            level->Unlock = entry->Unlock;
            level->Time = entry->Time;
            level->Coin = entry->Coin;
            level->BestTime = entry->BestTime;
            level->Star = entry->Star;
            level->FirstTime = entry->FirstTime;
        }
    }
    // Runs after the merge because it counts the levels just unlocked. The flag is only ever
    // raised here: a mode that was already open stays open even when all its levels are now
    // locked.
    for (LevelMode& mode : Modes)
        if (mode.UnlockedLevel() > 0) mode.Unlock = true;
}

SavedList<LevelModelSave> LevelData::SaveDataList() const {
    SavedList<LevelModelSave> list;
    // The values are positional, so their order must follow the fields of LevelModelSave; Time and
    // BestTime, or Coin and Star, would swap without a type error.
    for (const LevelModel* level : AllLevels())
        list.items.push_back({level->ID, level->Time, level->Coin, level->BestTime, level->Star,
                              level->FirstTime, level->Unlock, level->Mode});
    return list;
}

// Leaves `Unlock` alone, so open levels stay open. FirstTime becomes false here, whereas
// ClearProgress sets it to true.
void LevelData::Reset() {
    for (LevelModel* level : AllLevels()) {
        level->Time = 0;
        level->Coin = 0;
        level->BestTime = 0;
        level->Star = 0;
        level->FirstTime = false;
    }
}

void LevelData::UnlockMode(std::int32_t modeId, bool all) {
    if (LevelMode* mode = FindById(Modes, modeId)) UnlockLevels(*mode, all);
}

void LevelData::UnlockAllMode(bool all) {
    for (LevelMode& mode : Modes)
        UnlockLevels(mode, all);
}

LevelModel* LevelData::FirstLevel(std::int32_t modeId) {
    LevelMode* mode = FindMode(modeId);
    return mode ? LowestIdWhere(mode->levels, [](const LevelModel&) { return true; }) : nullptr;
}

std::int32_t LevelData::FirstMode() const {
    return Modes.empty() ? 0 : ModeNumber(Modes.front().Mode);
}

// The strict `<` keeps the earlier mode's level when IDs are equal. The result does not tell the
// mode: 3 may be level 3 of any of them.
std::int32_t LevelData::FirstUnlock() const {
    const LevelModel* first = nullptr;
    for (const LevelModel* level : AllLevels())
        if (level->Unlock && (!first || level->ID < first->ID)) first = level;
    return first ? first->ID : 0;
}

LevelMode* LevelData::FindMode(std::int32_t mode) {
    return FindModeIn(Modes, mode);
}

const LevelMode* LevelData::FindMode(std::int32_t mode) const {
    return FindModeIn(Modes, mode);
}

// The checks run from mode to level to lock, since each needs what the one before found. The level
// message gives a count, not a range: asking for level 999 of a mode with 12 levels ends in "(12
// levels)".
std::optional<std::string> LevelData::WhyNotRaceable(std::int32_t mode, std::int32_t level,
                                                    bool needUnlocked) const {
    const LevelMode* found = FindMode(mode);
    if (!found) {
        std::string modes;
        for (const LevelMode& each : Modes)
            modes += (modes.empty() ? "" : ", ") + std::to_string(static_cast<int>(each.Mode));
        return fmt::format("no mode {} (modes: {})", mode, modes.empty() ? "none" : modes);
    }
    const LevelModel* wanted = found->GetLevel(level);
    if (!wanted) return fmt::format("mode {} has no level {} ({} levels)", mode, level, found->TotalLevel());
    if (needUnlocked && !wanted->Unlock) return fmt::format("level {} of mode {} is locked", level, mode);
    return std::nullopt;
}

} // namespace Pellam
