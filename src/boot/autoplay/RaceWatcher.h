#pragma once
/// RaceWatcher: follows the races of a session frame by frame and reports each one when it ends:
/// finished (the finish was reached) or abandoned (the race scene went away first). Counts crashes
/// and the continues taken after crashes and time-ups.

#include "race/check/HeadlessRace.h"
#include "race/rules/StopTally.h"

#include <functional>

namespace Pellam {

class LevelController;

class RaceWatcher {
public:
    using Report = std::function<void(const RaceResult&)>;

    explicit RaceWatcher(Report report) : report(std::move(report)) {}

    /// Call once per frame with the race controller of the loaded race scene (or nullptr). `flips`
    /// is the in-race screen's flip count, which may run on across races.
    void Frame(const LevelController* race, int flips);
    int racesEnded() const { return ended; }
    bool racing() const { return watched != nullptr; }

private:
    void Begin(const LevelController& race, int flips);
    void End(bool finished);

    Report report;
    const LevelController* watched = nullptr;
    const LevelController* reported = nullptr; ///< finished, until it restarts or goes
    RaceResult current;
    StopTally stops;
    int flipsAtStart = 0;
    int ended = 0;
};

} // namespace Pellam
