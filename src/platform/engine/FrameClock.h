#pragma once
// FrameClock: the one owner of time. Each frame it takes the measured (or virtual) frame length,
// clamps it, advances scaled and unscaled time and tells how many fixed steps to run.

#include "engine/Time.h"

namespace tf {

class FrameClock {
public:
    /// Starts a frame of `realSeconds` (clamped to [0, maximumDeltaTime]). Returns the number of
    /// fixed steps due this frame (0 while timeScale is 0).
    int BeginFrame(float realSeconds);

    /// Marks one fixed step as run: advances fixedTime and sets deltaTime to the fixed step.
    void BeginFixedStep();
    void EndFixedStep();
    /// Drops the part of a step run up so far: the next fixed step comes a whole step from now.
    void RestartSteps() { accumulator = 0; }

    Time& time() { return now; }
    const Time& time() const { return now; }

private:
    Time now;
    double accumulator = 0;
    float frameDelta = 0;
};

} // namespace tf
