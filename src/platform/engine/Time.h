#pragma once
// Time: what the frame clock measured for the current frame. Read-only for everything but the clock.
// Scaled values follow timeScale; unscaled values follow the real (or virtual) clock.

#include <cstdint>

namespace tf {

struct Time {
    float deltaTime = 0;         ///< scaled seconds of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0; ///< seconds of this frame, ignoring timeScale
    float smoothDeltaTime = 0;   ///< deltaTime smoothed over recent frames
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; ///< longer frames are clamped to this
    float timeScale = 1;
    double time = 0;         ///< scaled seconds since start
    double unscaledTime = 0; ///< unscaled seconds since start
    double fixedTime = 0;    ///< scaled seconds of the fixed steps run so far
    float interpolation = 0; ///< 0..1: how far the frame is between the last and the next fixed step
    bool inFixedTimeStep = false;
    std::int64_t frameCount = 0;

    /// Seconds since the application started, unscaled (same clock as unscaledTime).
    double RealtimeSinceStartup() const { return unscaledTime; }
};

} // namespace tf
