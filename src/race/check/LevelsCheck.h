#pragma once
/// The race commands of `trailflip`:
///   trailflip levels check [FILE...]             races every catalogue level (or the named level
///                                                files) with the autopilot and prints a table;
///                                                --replays DIR writes the replay of each run
///   trailflip --headless --autoplay --level N [--mode M]   races one level, prints its race line
///   trailflip --headless --autoplay --level-file FILE [--theme T] [--bike B]   the same for a file

#include <span>
#include <string>

namespace Pellam {

/// Exit code 0 when every level was finished, 1 otherwise (the reasons are printed under the table).
/// With `replayDir`, each finished run's replay is written there as Mode<m>_Level<l>.tfr.
int LevelsCheckCommand(std::span<const std::string> files, const std::string& contentDir,
                       const std::string& replayDir = {});

/// Prints the race JSON line of the race on stdout; 0 when it was finished and its progress saved,
/// 1 otherwise (an unsaved progress is said on stderr).
/// `dataDir` holds the player's save (empty: a fresh player in memory).
int AutoplayRace(int mode, int level, const std::string& dataDir, const std::string& contentDir);

struct LevelFilePlay {
    std::string file;
    std::string theme; ///< a theme name; empty: the first catalogue level's
    int bike = 1;
    bool autoplay = false; ///< headless, somebody has to ride
};

/// Races a level file with the autopilot and prints its race JSON line: 0 when it was finished, 1
/// when not, 2 when it cannot be raced (a bad file, theme or bike; the reason on stderr, worded as
/// `levels check` words it).
int LevelFileRace(const LevelFilePlay& play, const std::string& contentDir);

} // namespace Pellam
