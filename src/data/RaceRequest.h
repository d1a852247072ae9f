#pragma once
/// RaceRequest: what a race is started with (mode, level and bike IDs), made by whoever starts it
/// and carried into the race, so the race does not read the player's current choices itself.
/// `Current` makes one from those choices, as the menus start a race.

#include "data/records/PlayerModel.h"

#include <cstdint>

namespace Pellam {

struct RaceRequest {
    std::int32_t mode = 1;
    std::int32_t level = 1;
    std::int32_t car = 1;

    static RaceRequest Current(const PlayerModel& player) {
        return {player.currentMode, player.currentLevel, player.currentCar};
    }
    friend bool operator==(const RaceRequest&, const RaceRequest&) = default;
};

} // namespace Pellam
