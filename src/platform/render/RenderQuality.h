#pragma once
// RenderQuality: what the renderer draws at each quality level of the app (AppInfo::qualityLevel,
// 0 Low, 1 Medium, 2 High, 3 Ultra; others clamp). Cameras that draw to the window draw at
// `resolutionScale` of its size into an off-screen image that is then stretched over the window
// (the UI overlay stays sharp at full size); Low also leaves particle effects out.

#include <algorithm>

namespace tf {

struct RenderQuality {
    float resolutionScale = 1.0f; ///< below 1: fewer pixels shaded; above 1: supersampled
    bool particles = true;
};

inline constexpr int kQualityLevels = 4;

constexpr RenderQuality QualityOf(int level) {
    constexpr RenderQuality table[kQualityLevels] = {
        {0.6f, false}, {0.8f, true}, {1.0f, true}, {1.25f, true}};
    return table[std::clamp(level, 0, kQualityLevels - 1)];
}

} // namespace tf
