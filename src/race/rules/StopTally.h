#pragma once
/// StopTally: follows one race's stops frame by frame: a crash, or a time-up waiting for its extra
/// time, and the continue that ends each stop. Counts the crashes and the continues taken.

#include "race/rules/RaceState.h"

#include <utility>

namespace Pellam {

class StopTally {
public:
    enum class Change { None, Stopped, Continued };

    /// Call once per frame; tells what changed since the last call.
    Change Step(const RaceState& race) {
        const bool down = race.isFail || (race.isPause && race.failType == FAIL_TYPE::TIME_UP);
        const bool wasDown = std::exchange(stopped, down);
        if (down && !wasDown) {
            if (race.failType == FAIL_TYPE::CRASH) ++crashes;
            return Change::Stopped;
        }
        if (!down && wasDown) {
            ++revives;
            return Change::Continued;
        }
        return Change::None;
    }
    bool isStopped() const { return stopped; }

    int crashes = 0;
    int revives = 0; ///< continues taken, after crashes and time-ups

private:
    bool stopped = false;
};

} // namespace Pellam
