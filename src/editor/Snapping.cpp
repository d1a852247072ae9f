/*
 * Rounds positions and angles to whole multiples of a step.
 */
#include "editor/Snapping.h"

#include <cmath>

namespace Pellam {
namespace {

float Nearest(float value, float step) {
    // 1.3 with step 0.5 gives 2.6, rounded to 3, so 1.5.
    const float snapped = std::round(value / step) * step;
    return snapped == 0.0f ? 0.0f : snapped; // never -0 in a saved file
}

} // namespace

glm::vec2 Snap(glm::vec2 world, const SnapSettings& settings) {
    // Written as a negated comparison so a NaN grid also returns the input.
    if (!settings.enabled || !(settings.grid > 0.0f)) return world;
    return {Nearest(world.x, settings.grid), Nearest(world.y, settings.grid)};
}

float SnapAngle(float degrees, const SnapSettings& settings) {
    if (!settings.enabled || !(settings.angleStep > 0.0f)) return degrees;
    return Nearest(degrees, settings.angleStep);
}

} // namespace Pellam
