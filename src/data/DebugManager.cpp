/*
 * Turns the debug panel's controls into direct edits of the live player record and the data
 * service. The gold and level controls then raise an event for listeners, even when there is no
 * record to change.
 */
#include "data/DebugManager.h"

#include "data/DataManager.h"
#include "engine/SceneObject.h"
#include "l10n/Localization.h"

#include <limits>

namespace Pellam {

void DebugManager::OnEnable() {
    // Without a service `_player` keeps its earlier value, null at first, which the controls check
    // for.
    if (DataManager::Instance) _player = &DataManager::Instance->_player;
    SetDebugMode();
}

void DebugManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DebugManager::SetDebugMode() {
    if (GameAdmin) GameAdmin->SetActive(DataManager::Instance && DataManager::Instance->DebugMode);
}

void DebugManager::ChangeDebugMode() {
    if (DataManager::Instance) DataManager::Instance->DebugMode = !DataManager::Instance->DebugMode;
    SetDebugMode();
}

void DebugManager::OnCurrency() {
    // A debug grant changes the record only; it saves with the next real change.
    if (_player) _player->currentGold = SaturatingAdd(_player->currentGold, 10000);
    OnAddCurrency.Raise();
}

void DebugManager::OnLevel() {
    // The drop-down counts from 0 and level IDs from 1: position 0 selects level 1. The mode stays
    // as it is.
    if (_player) _player->currentLevel = ddLevel + 1;
    OnSelectLevel.Raise();
}

void DebugManager::UnlockAll() {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    data->UnlockAllCar();
    data->UnlockAllLevel();
    toast->Toast(tf::Tr("Unlock all game asset"), 3);
    data->Save();
}

} // namespace Pellam
