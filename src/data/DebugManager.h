#pragma once
/// DebugManager: the hidden debug panel. `GameAdmin` (the panel) shows exactly while the data
/// service's DebugMode is on; its controls grant gold, pick a level and unlock everything. When its
/// object becomes active it takes the player record from the data service.

#include "data/IToast.h"
#include "data/records/PlayerModel.h"
#include "engine/Component.h"
#include "engine/Event.h"

#include <cstdint>

namespace tf {
class SceneObject;
}

namespace Pellam {

class DebugManager : public tf::Component {
public:
    static inline DebugManager* Instance = nullptr;
    /// Raised after OnCurrency added gold (the garage screen refreshes its counter).
    static inline tf::Event<> OnAddCurrency;
    /// Raised after OnLevel changed the current level.
    static inline tf::Event<> OnSelectLevel;

    std::int32_t ddLevel = 0;             ///< selected position of the level drop-down, from 0
    tf::SceneObject* GameAdmin = nullptr; ///< the panel; not owned
    PlayerModel* _player = nullptr;       ///< the data service's record; not owned

    /// Where UnlockAll's message goes; `toast` must outlive this component. Default: the log.
    void SetToast(IToast& toast) { this->toast = &toast; }

    void SetDebugMode();
    void ChangeDebugMode();
    /// Adds 10000 gold (no save) and raises OnAddCurrency.
    void OnCurrency();
    /// Makes the drop-down's level current (no save) and raises OnSelectLevel.
    void OnLevel();
    /// Unlocks every bike and level, shows "Unlock all game asset" for 3 s and saves.
    void UnlockAll();

protected:
    void Awake() override { Instance = this; }
    void OnEnable() override;
    void OnDestroy() override;

private:
    IToast* toast = &LogToast::Shared();
};

} // namespace Pellam
