/*
 * Makes the saved bike, mode and level selections name unlocked catalogue entries where there are
 * any. Bikes and levels each go through two steps: if nothing is unlocked, the catalogue's own
 * unlocks are restored; then a missing or locked selection moves to an unlocked entry. It works on
 * the merged copies and the record in memory and leaves saving to the caller.
 */
#include "data/SaveRepair.h"

#include "data/DataManagerBase.h"
#include "data/catalogue/IdLookup.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

void Say(const std::string& text) {
    tf::Log::Warning("[LoadData] " + text);
}

template <typename Range> bool AnyUnlocked(const Range& entries) {
    for (const auto& entry : entries)
        if (entry.Unlock) return true;
    return false;
}

// What a new player owns: the entries the content itself marks unlocked.
template <typename Range> void OpenAsForNewPlayer(Range& entries, const Range& content, const char* what) {
    // A single unlocked entry is enough to leave the saved unlocks as they are.
    if (AnyUnlocked(entries)) return;
    Say(fmt::format("the save unlocks no {}: those of a new player are unlocked", what));
    for (auto& entry : entries)
        if (const auto* original = FindById(content, entry.ID); original && original->Unlock)
            entry.Unlock = true;
}

void RepairBikes(DataManagerBase& data) {
    if (!data.cars || !data.carData) return;
    OpenAsForNewPlayer(data.cars->listCars, data.carData->listCars, "bike");
    const CarModel* current = data.CurrentCar();
    const std::int32_t first = data.cars->FirstUnlock();
    // The test for a positive ID is needed because CurrentCar() answers the first bike for 0,
    // which could pass as a valid choice. When `first` is 0 there is no bike to move to.
    if ((data._player.currentCar > 0 && current && current->Unlock) || first == 0) return;
    Say(fmt::format("the saved bike {} is no unlocked bike: bike {} instead", data._player.currentCar,
                    first));
    data._player.currentCar = first;
}

void OpenLevelsAsForNewPlayer(LevelData& levels, const LevelData& content) {
    for (LevelMode& mode : levels.Modes)
        if (AnyUnlocked(mode.levels)) return;
    Say("the save unlocks no level: those of a new player are unlocked");
    // ID and mode are compared together, since the same ID may occur in more than one mode.
    for (LevelModel* level : levels.AllLevels())
        for (const LevelModel* original : content.AllLevels())
            if (original->ID == level->ID && original->Mode == level->Mode && original->Unlock)
                level->Unlock = true;
    for (LevelMode& mode : levels.Modes)
        if (mode.UnlockedLevel() > 0) mode.Unlock = true;
}

const LevelModel* FirstUnlockedLevel(LevelMode& mode) {
    return LowestIdWhere(mode.levels, [](const LevelModel& level) { return level.Unlock; });
}

void RepairLevels(DataManagerBase& data) {
    if (!data.levels || !data.levelData || data.levels->Modes.empty()) return;
    OpenLevelsAsForNewPlayer(*data.levels, *data.levelData);
    PlayerModel& player = data._player;
    if (!data.levels->FindMode(player.currentMode)) {
        Say(fmt::format("the saved mode {} is not in the catalogue: mode {} instead", player.currentMode,
                        data.levels->FirstMode()));
        player.currentMode = data.levels->FirstMode();
    }
    const LevelModel* current = data.CurrentLevel();
    if (player.currentLevel > 0 && current && current->Unlock) return;
    // Relies on the mode repair above, as the result of FindMode is dereferenced unchecked.
    const LevelModel* first = FirstUnlockedLevel(*data.levels->FindMode(player.currentMode));
    // The current mode is tried first; others count only if it has no unlocked level. With mode 2
    // current and fully locked, and modes 1 and 3 listed in that order with open levels, mode 1 is
    // taken and `first` then stops further changes.
    for (LevelMode& mode : data.levels->Modes)
        if (!first && (first = FirstUnlockedLevel(mode)))
            player.currentMode = static_cast<std::int32_t>(mode.Mode);
    if (!first) return;
    Say(fmt::format("the saved level {} is no unlocked level: level {} of mode {} instead",
                    player.currentLevel, first->ID, player.currentMode));
    player.currentLevel = first->ID;
}

} // namespace

void RepairSelections(DataManagerBase& data) {
    RepairBikes(data);
    RepairLevels(data);
}

} // namespace Pellam
