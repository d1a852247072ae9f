#include "engine/FrameClock.h"

#include <algorithm>

namespace tf {
namespace {
// Weight of the newest frame in the smoothed delta; about a dozen frames of memory.
constexpr float kSmoothing = 0.15f;
} // namespace

int FrameClock::BeginFrame(float realSeconds) {
    const float unscaled = std::clamp(realSeconds, 0.0f, now.maximumDeltaTime);
    const float scale = std::max(now.timeScale, 0.0f);
    frameDelta = unscaled * scale;

    now.unscaledDeltaTime = unscaled;
    now.deltaTime = frameDelta;
    now.smoothDeltaTime = now.frameCount == 0
                              ? frameDelta
                              : now.smoothDeltaTime + (frameDelta - now.smoothDeltaTime) * kSmoothing;
    now.unscaledTime += unscaled;
    now.time += frameDelta;
    ++now.frameCount;

    accumulator += frameDelta;
    // Tolerance so that 0.02 added twice to 0.04 does not lose a step to rounding.
    const double step = now.fixedDeltaTime;
    const int steps = static_cast<int>((accumulator + 1e-6) / step);
    accumulator = std::max(0.0, accumulator - steps * step);
    now.interpolation = static_cast<float>(std::clamp(accumulator / step, 0.0, 1.0));
    return steps;
}

void FrameClock::BeginFixedStep() {
    now.inFixedTimeStep = true;
    now.deltaTime = now.fixedDeltaTime;
    now.fixedTime += now.fixedDeltaTime;
}

void FrameClock::EndFixedStep() {
    now.inFixedTimeStep = false;
    now.deltaTime = frameDelta;
}

} // namespace tf
