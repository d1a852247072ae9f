/*
 * Moves a race between playing and stopped. StepClock, Crash and ReachGoal act only while IsPlay
 * holds and leave that state by raising a flag; the first two also set failType, from which
 * Continue picks the way back.
 */
#include "race/rules/RaceState.h"

#include "data/records/RemoteConfig.h"

namespace Pellam {

void RaceState::ResetRace() {
    timeLevel = 0;
    isStart = isComplete = isPause = isFail = false;
    currentRevive = 0;
}

RaceState::ClockEvent RaceState::StepClock(float fixedStep, const RemoteConfig& remote) {
    if (!IsPlay()) return ClockEvent::None;
    timeLevel += fixedStep;
    if (!remote.UseTimeUp || timeLevel < remote.TimeUpValue) return ClockEvent::None;
    ++currentRevive;
    failType = FAIL_TYPE::TIME_UP;
    // The count is already raised: with MaxRevive 3, the first three time-ups pause and the fourth
    // fails.
    if (currentRevive > remote.MaxRevive) {
        isFail = true;
        return ClockEvent::Failed;
    }
    isPause = true;
    return ClockEvent::TimeUp;
}

bool RaceState::Crash() {
    if (!IsPlay()) return false;
    isFail = true;
    failType = FAIL_TYPE::CRASH;
    return true;
}

bool RaceState::ReachGoal() {
    if (!IsPlay()) return false;
    isComplete = true;
    return true;
}

RaceState::ContinueAction RaceState::Continue(const RemoteConfig& remote) {
    switch (failType) {
    case FAIL_TYPE::CRASH:
        isFail = false;
        return ContinueAction::Respawn;
    case FAIL_TYPE::TIME_UP:
        isPause = false;
        // With TimeUpExtra 10, a clock stopped at 30 goes on from 20.
        timeLevel -= remote.TimeUpExtra;
        return ContinueAction::Resume;
    default:
        return ContinueAction::None;
    }
}

} // namespace Pellam
