#pragma once
/// RaceRequest: what a race is started with (mode, level and bike IDs, and the ghost runs to ride
/// against), made by whoever starts it and carried into the race, so the race does not read the
/// player's current choices itself. `Current` makes one from those choices, as the menus start a
/// race; it carries no ghosts (the router adds the level's ghost and the opponents when the setting
/// allows).

#include "data/records/GhostData.h"
#include "data/records/PlayerModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tf {
struct Sprite;
}

namespace Pellam {

/// Another rider's run shown as a labelled ghost.
struct RaceOpponent {
    std::string name;
    std::shared_ptr<const tf::Sprite> flag; ///< nullptr: the label shows the name only
    GhostData run;
    friend bool operator==(const RaceOpponent&, const RaceOpponent&) = default;
};

struct RaceRequest {
    static constexpr std::size_t kMaxOpponents = 3;

    std::int32_t mode = 1;
    std::int32_t level = 1;
    std::int32_t car = 1;
    std::vector<GhostData> ghosts;       ///< the first is the player's ghost; empty: none shown
    std::vector<RaceOpponent> opponents; ///< at most kMaxOpponents are shown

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
