#pragma once
// LevelFileRace: `trailflip --level-file FILE` in a window. The race scene on that file with the
// in-race screen and the rest of the main scene a race needs (data service, audio, canvas), but no
// boot or garage: the player (or, with an autopilot, the built-in rider) races it and the game
// exits a moment after the finish. The player is a fresh one in memory: a file race wins nothing
// and leaves the save alone.

#include "race/screen/AutopilotSeat.h"

#include <memory>
#include <string>

namespace tf {
class Engine;
}

namespace Pellam {
class ArtLibrary;
}

namespace app {

struct LevelFileRaceSetup {
    std::string file;
    std::string theme; ///< a theme name; empty: the first catalogue level's
    int bike = 1;
    Pellam::AutopilotSeat::DriverFactory autopilot; ///< set: the bike rides itself
};

/// Registers the two scenes and loads them. Returns the reason the file cannot be raced (worded as
/// `levels check` words it), or empty. `finished` is set when the race is won.
std::string StartLevelFileRace(tf::Engine& engine, std::shared_ptr<const Pellam::ArtLibrary> art,
                               LevelFileRaceSetup setup, bool& finished);

} // namespace app
