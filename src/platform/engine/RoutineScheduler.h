#pragma once
// RoutineScheduler: runs started routines and resumes them when their waits end.
// Owned by the Engine; called on the main thread only.

#include "engine/Routine.h"
#include "engine/Time.h"

#include <memory>
#include <vector>

namespace tf {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` to its first wait. Returns its id (0 if it finished at once).
    RoutineId Start(Routine routine, const void* owner);
    void Stop(RoutineId id);
    /// Stops every routine started for `owner`.
    void StopAll(const void* owner);

    /// After Update: resumes routines whose time, frame or condition wait is over.
    void ResumeUpdateWaits();
    /// At the end of the frame: resumes routines waiting for it.
    void ResumeEndOfFrameWaits();

    std::size_t RunningCount() const;
    bool IsRunning(RoutineId id) const;

private:
    bool Due(const RoutineState& state, bool endOfFrame) const;
    void Resume(RoutineState& state);
    void Sweep();

    const Time& time;
    std::vector<std::unique_ptr<RoutineState>> states;
    RoutineId lastId = 0;
    int resuming = 0;
};

} // namespace tf
