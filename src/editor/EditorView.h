#pragma once
/// EditorView: the part of the level the editor shows: a centre in world metres and a scale in
/// pixels per metre, with the conversions between screen pixels (origin bottom-left, y up) and
/// the world. Zooming keeps the world point under the cursor (or the pinch centre) in place.

#include <glm/vec2.hpp>

namespace Pellam {

struct EditorView {
    glm::vec2 centre{20.0f, 0.0f};
    float pixelsPerMetre = 16.0f;
    glm::vec2 screen{1280.0f, 720.0f};

    static constexpr float kMinScale = 1.0f, kMaxScale = 400.0f;

    glm::vec2 ToScreen(glm::vec2 world) const { return (world - centre) * pixelsPerMetre + screen * 0.5f; }
    glm::vec2 ToWorld(glm::vec2 pixels) const { return (pixels - screen * 0.5f) / pixelsPerMetre + centre; }
    /// Moves the picture by `pixels` (a drag: the world follows the finger).
    void Pan(glm::vec2 pixels) { centre -= pixels / pixelsPerMetre; }
    /// Multiplies the scale by `factor` around the screen point `at`, within the scale limits.
    void Zoom(float factor, glm::vec2 at);
    /// Shows the world box `min`..`max` with a margin.
    void Fit(glm::vec2 min, glm::vec2 max);

    friend bool operator==(const EditorView&, const EditorView&) = default;
};

} // namespace Pellam
