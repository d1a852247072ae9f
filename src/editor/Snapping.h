#pragma once
/// Grid snapping of the editor: positions to the nearest grid corner, angles to whole steps.

#include <glm/vec2.hpp>

namespace Pellam {

struct SnapSettings {
    bool enabled = true;
    float grid = 0.5f;       ///< metres between grid lines
    float angleStep = 15.0f; ///< degrees
};

/// `world` on the nearest grid corner while snapping is on (a grid of 0 or less leaves it).
glm::vec2 Snap(glm::vec2 world, const SnapSettings& settings);
float SnapAngle(float degrees, const SnapSettings& settings);

} // namespace Pellam
