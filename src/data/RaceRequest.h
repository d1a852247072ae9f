#pragma once
/// RaceRequest: what a race is started with (mode, level and bike IDs, and the ghost runs to ride
/// against), made by whoever starts it and carried into the race, so the race does not read the
/// player's current choices itself. `Current` makes one from those choices, as the menus start a
/// race; it carries no ghosts (the router adds the level's ghost when the setting allows).

#include "data/records/GhostData.h"
#include "data/records/PlayerModel.h"

#include <cstdint>
#include <vector>

namespace Pellam {

struct RaceRequest {
    std::int32_t mode = 1;
    std::int32_t level = 1;
    std::int32_t car = 1;
    std::vector<GhostData> ghosts; ///< the first is the player's ghost; empty: none shown

    static RaceRequest Current(const PlayerModel& player) {
        RaceRequest request;
        request.mode = player.currentMode;
        request.level = player.currentLevel;
        request.car = player.currentCar;
        return request;
    }
    friend bool operator==(const RaceRequest&, const RaceRequest&) = default;
};

} // namespace Pellam
