/*
 * Turns frame-by-frame looks at a race controller into one result per race: a race opens on the
 * first frame it is seen started and closes on completion, or when another pointer, null included,
 * arrives.
 */
#include "boot/autoplay/RaceWatcher.h"

#include "data/catalogue/LevelModel.h"
#include "data/records/PlayerModel.h"
#include "race/LevelController.h"

namespace Pellam {

void RaceWatcher::Frame(const LevelController* race, int flips) {
    if (watched && race != watched) End(false);
    if (race && race == reported && race->isComplete) return; // the finished race, still on screen
    reported = nullptr;
    if (!race || !race->isStart) return;
    if (!watched) Begin(*race, flips);
    // The count may run on across races: 12 at the start and 15 now give 3.
    current.flips = flips - flipsAtStart;
    if (race->isComplete) {
        current.time = race->timeLevel;
        current.stars = race->CalculateStar();
        reported = race;
        End(true);
        return;
    }
    stops.Step(*race);
    current.crashes = stops.crashes;
    current.revives = stops.revives;
}

void RaceWatcher::Begin(const LevelController& race, int flips) {
    watched = &race;
    flipsAtStart = flips;
    current = {};
    stops = {};
    if (race._player) {
        current.mode = race._player->currentMode;
        current.level = race._player->currentLevel;
    }
    if (race.CurrentLevel) current.baseTime = race.CurrentLevel->BaseTime;
}

void RaceWatcher::End(bool finished) {
    current.finished = finished;
    ++ended;
    // Cleared before the callback, so `racing()` is already false inside it.
    watched = nullptr;
    if (report) report(current);
}

} // namespace Pellam
