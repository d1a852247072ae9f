/*
 * Serves the loaded catalogues and the player's selection: wrapped lookups for stepping through
 * items, unlocks by ID, and the move to the next level or mode after a completed race. The
 * instance that wakes first becomes the shared one. Lookups return pointers that are null when a
 * list or an item is missing, so callers must check them. Changes are made in memory and last only
 * once `Save` runs.
 */
#include "data/records/Saturating.h"
#include "data/DataManager.h"

#include "engine/Log.h"

namespace Pellam {
namespace {

/// IDs run 1 ... total; one step past either end lands on the other.
std::int32_t WrapId(std::int32_t id, std::int32_t offset, std::int32_t total) {
    // One more than the total leaves 0 as the sign of a step past an end. With 5 items, 5 + 1
    // gives 6 % 6 = 0 and becomes 1, while 1 - 1 gives 0 and becomes 5.
    const std::int32_t n = total + 1;
    std::int32_t wrapped = (id + offset) % n; // keeps the sign of the dividend
    if (wrapped == 0) wrapped = offset < 0 ? total : 1;
    return wrapped;
}

void UnlockWhere(std::optional<CustomData>& list, std::int32_t id) {
    if (!list) return;
    for (CustomModel& item : list->listItems)
        if (item.ID == id) item.Unlock = true;
}

} // namespace

void DataManager::Awake() {
    DataManagerBase::Awake();
    if (Instance && Instance != this) {
        tf::Log::Warning("[LoadData] a second data service was created; the first one stays in use");
        return;
    }
    Instance = this;
}

void DataManager::OnDestroy() {
    // A rejected second service must not clear the pointer to the one in use.
    if (Instance == this) Instance = nullptr;
}

// --- lookups -------------------------------------------------------------------------------------

CarModel* DataManager::GetCar(std::int32_t carId, std::int32_t offset) {
    return cars ? cars->Find(WrapId(carId, offset, TotalCar())) : nullptr;
}

CustomModel* DataManager::GetWheelItem(std::int32_t wheelId, std::int32_t offset) {
    return GetCustom(CUSTOM_TYPE::WHEEL, WrapId(wheelId, offset, TotalWheel()));
}

CustomModel* DataManager::GetCharItem(std::int32_t charId, std::int32_t offset) {
    return GetCustom(CUSTOM_TYPE::CHARACTER, WrapId(charId, offset, TotalChar()));
}

CustomModel* DataManager::GetHelmetItem(std::int32_t helmetId, std::int32_t offset) {
    return GetCustom(CUSTOM_TYPE::HELMET, WrapId(helmetId, offset, TotalHelmet()));
}

CustomModel* DataManager::BaseColor(std::int32_t carId) {
    const CarModel* car = cars ? cars->Find(carId) : nullptr;
    return car ? GetColor(car->BaseColor) : nullptr;
}

// Takes the first match in any mode; use the overload with a mode where IDs may repeat between
// modes.
LevelModel* DataManager::GetLevel(std::int32_t levelId) {
    if (levels)
        for (LevelModel* level : levels->AllLevels())
            if (level->ID == levelId) return level;
    return nullptr;
}

LevelModel* DataManager::GetLevel(std::int32_t levelId, std::int32_t mode) {
    if (levels)
        for (LevelModel* level : levels->AllLevels())
            if (level->ID == levelId && static_cast<std::int32_t>(level->Mode) == mode) return level;
    return nullptr;
}

// --- unlocks -------------------------------------------------------------------------------------

void DataManager::UnlockCar(std::int32_t carId) {
    if (!cars) return;
    for (CarModel& car : cars->listCars)
        if (car.ID == carId) car.Unlock = true;
}

void DataManager::UnlockChar(std::int32_t charId) {
    UnlockWhere(chars, charId);
}
void DataManager::UnlockHelmet(std::int32_t helmetId) {
    UnlockWhere(helmets, helmetId);
}
void DataManager::UnlockWheel(std::int32_t wheelId) {
    UnlockWhere(wheels, wheelId);
}

void DataManager::UnlockAllCar() {
    for (CarModel& car : GetBikeList())
        car.Unlock = true;
}

// Saves at once, unlike the other unlocks here, which leave that to the caller.
void DataManager::UnlockAllLevel() {
    if (levels) levels->UnlockAllMode(true);
    Save();
}

// --- progression ---------------------------------------------------------------------------------

void DataManager::SetLevelData() {
    isUnlockMode = false;
    // Without a current level (a selection the catalogue lacks) the mode of the selection stands in.
    const LevelModel* current = CurrentLevel();
    const std::int32_t mode = current ? static_cast<std::int32_t>(current->Mode) : _player.currentMode;
    LevelModel* next = nullptr;
    // Picks the smallest higher ID in the mode, whatever the list order: from level 4, a list of
    // 3, 7, 5 yields 5.
    if (levels)
        for (LevelModel* level : levels->AllLevels())
            if (level->ID > _player.currentLevel && static_cast<std::int32_t>(level->Mode) == mode &&
                (!next || level->ID < next->ID))
                next = level;
    if (next && next->ID != 0) {
        _player.currentLevel = next->ID;
        next->Unlock = true;
    } else {
        AdvanceMode();
    }
    // Counted on both paths, so finishing the very last level adds one too.
    Increment(_player.completeCount);
    Save();
}

void DataManager::AdvanceMode() {
    // On the last mode nothing changes: with 3 modes, mode 2 moves on (3 < 3 is false) but mode 3
    // returns (3 < 4).
    if (TotalMode() < _player.currentMode + 1) return;
    isUnlockMode = true;
    ++_player.currentMode;
    levels->UnlockMode(_player.currentMode, false);
    if (const LevelModel* first = levels->FirstLevel(_player.currentMode))
        _player.currentLevel = first->ID;
    else
        tf::Log::Warning("[LoadData] mode " + std::to_string(_player.currentMode) + " has no levels");
}

} // namespace Pellam
