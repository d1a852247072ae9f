/*
 * Copies the kept shots of a run through Rounded into a new GhostData and leaves the input as it
 * was. The first shot's time is the zero for all the others, so the result starts at 0 whatever
 * the recording's clock showed. Only the shots are carried over.
 */
#include "ghostgen/GhostThinning.h"

#include <algorithm>
#include <cmath>

namespace Pellam {
namespace {

/// In double, so that the float is the one nearest the round number (and prints as it).
float Round(float value, double step) {
    return static_cast<float>(std::round(static_cast<double>(value) / step) * step);
}

GhostShot Rounded(const GhostShot& shot, float start) {
    GhostShot out;
    out.timeMark = Round(shot.timeMark - start, 1.0);
    for (int i = 0; i < 3; ++i)
        out.posMark[i] = Round(shot.posMark[i], 0.01);
    const glm::quat q = glm::normalize(shot.rotMark);
    out.rotMark = glm::quat(Round(q.w, 1e-3), Round(q.x, 1e-3), Round(q.y, 1e-3), Round(q.z, 1e-3));
    return out;
}

} // namespace

GhostData ThinGhost(const GhostData& run, int every) {
    GhostData out;
    const std::vector<GhostShot>& shots = run.ghostShots;
    // front(), back() and size() - 1 below all need at least one shot.
    if (shots.empty()) return out;
    const float start = shots.front().timeMark;
    const std::size_t step = static_cast<std::size_t>(std::max(1, every));
    for (std::size_t i = 0; i < shots.size(); i += step)
        out.ghostShots.push_back(Rounded(shots[i], start));
    // With 25 shots and step 10 the loop takes 0, 10 and 20; 24 % 10 is 4, so shot 24 is added.
    // With 21 shots the loop has already taken the last one.
    if ((shots.size() - 1) % step != 0) out.ghostShots.push_back(Rounded(shots.back(), start));
    return out;
}

} // namespace Pellam
