/*
 * Changes the view's scale and centre, keeping the scale within its limits on both paths.
 */
#include "editor/EditorView.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace Pellam {

void EditorView::Zoom(float factor, glm::vec2 at) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    // Taken before the scale changes: the difference afterwards is the shift that brings this
    // point back under `at`, even when the clamp cut the factor short.
    const glm::vec2 held = ToWorld(at);
    pixelsPerMetre = std::clamp(pixelsPerMetre * factor, kMinScale, kMaxScale);
    centre += held - ToWorld(at);
}

void EditorView::Fit(glm::vec2 min, glm::vec2 max) {
    const glm::vec2 size = glm::max(max - min, glm::vec2(1.0f));
    centre = (min + max) * 0.5f;
    const float scale = std::min(screen.x / size.x, screen.y / size.y) * 0.85f;
    pixelsPerMetre = std::clamp(scale, kMinScale, kMaxScale);
}

} // namespace Pellam
