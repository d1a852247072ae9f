#pragma once
/// RaceState: the race clock, the state flags and the rules that move them, apart from the scene so
/// they can be stepped in tests. Playing (IsPlay) = started, and neither complete, paused nor failed;
/// every event below acts only while playing, so whichever of crash, time-up or finish comes first
/// ends the playing state and the others are ignored.

#include "race/rules/FailType.h"

#include <cstdint>

namespace Pellam {

struct RemoteConfig;

struct RaceState {
    float timeLevel = 0; ///< seconds; counts up while playing
    bool isStart = false;
    bool isComplete = false;
    bool isPause = false;
    bool isFail = false;
    std::int32_t currentRevive = 0; ///< time-ups in this race
    FAIL_TYPE failType = FAIL_TYPE::CRASH;

    bool IsPlay() const { return isStart && !isComplete && !isPause && !isFail; }

    /// A new race: clock 0, flags down, no time-ups. `failType` keeps its value.
    void ResetRace();

    enum class ClockEvent {
        None,   ///< the clock ran (or stood still: not playing)
        TimeUp, ///< the limit was reached with a revive left: now paused
        Failed, ///< the limit was reached with no revive left: now failed
    };
    /// One physics step of `fixedStep` seconds. With the time limit on, time is up on the step on
    /// which the clock reaches TimeUpValue; each time-up counts, and once more than MaxRevive have
    /// come the run fails.
    ClockEvent StepClock(float fixedStep, const RemoteConfig& remote);

    /// The rider hit something: while playing, fails the run as CRASH and returns true.
    bool Crash();
    /// The finish was reached: while playing, completes the race and returns true.
    bool ReachGoal();

    enum class ContinueAction { None, Respawn, Resume };
    /// Continues after the last stop, by `failType`: CRASH clears the fail (the bike must respawn),
    /// TIME_UP clears the pause and takes TimeUpExtra seconds off the clock; others do nothing.
    ContinueAction Continue(const RemoteConfig& remote);
};

} // namespace Pellam
