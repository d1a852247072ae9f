#pragma once
/// HeadlessRace: one race on a virtual clock with no window or audio, the autopilot riding through
/// the in-race screen as a player would: after a crash it takes the fail screen's continue, after a
/// time-up the rewarded continue. Used by `trailflip levels check`, `--autoplay` races and the race
/// benchmarks. Given a replay, it re-runs that race instead: the replay's level, bike, settings,
/// frame lengths, controls and continues (a replay of another build or level is refused with the
/// reason as the problem). Every finished race returns its own replay. A race that cannot be built,
/// takes longer than `maxSeconds`, crashes more than `maxCrashes` times or makes no headway for
/// `stuckSeconds` is reported as not finished, with the place where it ended; every crash is
/// reported with what the rider touched and the bike's pitch and speed.

#include "data/catalogue/CatalogueLoader.h"
#include "data/records/Enums.h"
#include "data/records/GhostData.h"
#include "data/records/RemoteConfig.h"
#include "race/replay/Replay.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tf {
class Engine;
}

namespace Pellam {

class ArtLibrary;

/// What the races of one content folder share, read once for a run of many races (as a game reads
/// it once at its start): the art the templates are made from and the catalogue.
struct RaceContent {
    std::shared_ptr<const ArtLibrary> art;
    Catalogue catalogue;
};
std::shared_ptr<const RaceContent> LoadRaceContent(const std::string& contentDir);

struct RaceSetup {
    std::string contentDir; ///< catalogue/ and levels/
    /// The content of `contentDir` read before; empty: the race reads its own.
    std::shared_ptr<const RaceContent> content;
    std::string dataDir; ///< the player's save; empty: a fresh player in memory
    std::int32_t mode = 1;
    std::int32_t level = 1;
    std::int32_t car = 1;                 ///< the bike ridden
    std::optional<std::string> levelFile; ///< race this level file instead of the catalogue's level
    std::optional<THEME_NAME> theme;      ///< replaces the level's theme
    std::optional<RemoteConfig> remote;   ///< replaces the player's remote settings
    std::vector<GhostData> ghosts;        ///< ridden against (none by default)
    double maxSeconds = 900;              ///< game time
    int maxCrashes = 25;
    double stuckSeconds = 20;
    /// Called after every frame of the race (tools that trace a run).
    std::function<void(const class LevelController&)> onFrame;
    /// The length of frame `n` of a race that is not a replay (a window's frames, in tests);
    /// empty: 1/60 s.
    std::function<float(std::uint64_t n)> frameSeconds;
    /// Re-run this recorded race (mode, level and car are the replay's then).
    std::shared_ptr<const Replay> replay;
    /// Adds what a run in a window needs to the new engine (window, renderer); kept for the race.
    std::function<std::shared_ptr<void>(tf::Engine&)> attach;
};

struct RaceResult {
    std::int32_t mode = 0;
    std::int32_t level = 0;
    bool finished = false;
    float time = 0; ///< the race clock at the finish
    int stars = 0;
    int flips = 0;
    int crashes = 0;
    int revives = 0;           ///< continues taken, after crashes and time-ups
    std::int32_t baseTime = 0; ///< the level's par time; 0 when a file outside the catalogue was raced
    std::string problem;       ///< why the race did not finish, with the place
    bool unplayable = false;   ///< the race could not start: a bad level file, bike or level number
    /// Where and how each crash happened (the first few), finished or not:
    /// "crash at x = 52.1 m, y = 0.2 m: Head touched Ground 0 (Terrain), the bike 104 deg nose-up at 4.2 m/s"
    std::vector<std::string> crashReports;
    std::string unsaved;    ///< why the player's progress is not on disk at the end; empty when it is
    double gameSeconds = 0; ///< simulated time from the scene's start to the result
    long long frames = 0;
    std::optional<Replay> replay; ///< the race's own recording, when it finished
};

RaceResult RunHeadlessRace(const RaceSetup& setup);

/// {"event":"race","mode":1,"level":3,"finished":true,"time":41.20,"stars":3,"flips":2,"crashes":0,"revives":0}
std::string RaceJson(const RaceResult& result);

} // namespace Pellam
