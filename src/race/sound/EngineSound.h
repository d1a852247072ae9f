#pragma once
/// The engine loop's volume and pitch from the bike's speed (units per second).

#include <algorithm>

namespace Pellam::EngineSound {

/// The speed itself, limited to 0 .. maxSpeed x playerSound (the source caps volume at 1 on top).
inline float Volume(float speed, float maxSpeed, float playerSound) {
    return std::clamp(speed, 0.0f, std::max(0.0f, maxSpeed * playerSound));
}

/// From `minPitch` at standstill to `maxPitch` at maxSpeed and above.
inline float TargetPitch(float speed, float maxSpeed, float minPitch, float maxPitch) {
    const float t = maxSpeed > 0 ? std::clamp(speed / maxSpeed, 0.0f, 1.0f) : 0.0f;
    return minPitch + (maxPitch - minPitch) * t;
}

/// One frame's move of the pitch toward `target`: all the way once the physics step is 0.02 s or more.
inline float EasePitch(float current, float target, float fixedStep) {
    return current + std::clamp(fixedStep * 50.0f, 0.0f, 1.0f) * (target - current);
}

} // namespace Pellam::EngineSound
