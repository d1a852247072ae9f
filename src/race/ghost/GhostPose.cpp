/*
 * Finds the shots on either side of a time mark and blends positions linearly and rotations by
 * slerp.
 */
#include "race/ghost/GhostPose.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Pellam {

GhostPose GhostPoseAt(const std::vector<GhostShot>& shots, float timeMark, int& index) {
    const auto count = static_cast<int>(shots.size());
    int at = std::clamp(index, 0, count - 1);
    while (at + 1 < count && shots[at + 1].timeMark <= timeMark)
        ++at;
    index = at;
    const GhostShot& from = shots[at];
    const GhostShot& to = shots[std::min(at + 1, count - 1)];
    const float span = to.timeMark - from.timeMark;
    // Shots at 100 and 120 with mark 105 give 0.25. At the last shot both ends coincide, so the
    // span is 0 and its pose holds.
    const float blend = span > 0 ? std::clamp((timeMark - from.timeMark) / span, 0.0f, 1.0f) : 0.0f;
    return {glm::mix(from.posMark, to.posMark, blend), glm::slerp(from.rotMark, to.rotMark, blend)};
}

} // namespace Pellam
