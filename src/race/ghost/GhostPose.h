#pragma once
/// Where a recorded run is at a time mark: the pose blended between the two neighbouring shots.
/// Time marks only grow, so a replay keeps the shot it is at (`index`) and walks on from there.

#include "data/records/GhostData.h"

#include <vector>

namespace Pellam {

struct GhostPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// `shots` must not be empty; `index` is the shot the last call stopped at (0 to start).
GhostPose GhostPoseAt(const std::vector<GhostShot>& shots, float timeMark, int& index);

/// Whether `timeMark` is past the run's last shot (`shots` not empty). Replay clocks add up frame
/// times in float milliseconds, so their rounding at the last shot is allowed.
inline bool GhostRunOver(const std::vector<GhostShot>& shots, float timeMark) {
    constexpr float kRoundingMs = 1.0f;
    return timeMark > shots.back().timeMark + kRoundingMs;
}

} // namespace Pellam
