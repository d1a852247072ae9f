#pragma once
/// The race commands of `trailflip`:
///   trailflip levels check [FILE...]             races every catalogue level (or the named level
///                                                files) with the autopilot and prints a table;
///                                                --replays DIR writes the replay of each run
///   trailflip --headless --autoplay --level N [--mode M]   races one level, prints its race line

#include <span>
#include <string>

namespace Pellam {

/// Exit code 0 when every level was finished, 1 otherwise (the reasons are printed under the table).
/// With `replayDir`, each finished run's replay is written there as Mode<m>_Level<l>.tfr.
int LevelsCheckCommand(std::span<const std::string> files, const std::string& contentDir,
                       const std::string& replayDir = {});

/// Prints the race JSON line of the race on stdout; 0 when it was finished, 1 otherwise.
/// `dataDir` holds the player's save (empty: a fresh player in memory).
int AutoplayRace(int mode, int level, const std::string& dataDir, const std::string& contentDir);

} // namespace Pellam
