/*
 * Refresh divides the rectangle's size by the chosen scale and puts that scale on the transform,
 * so the two multiply back to the screen size in pixels.
 */
#include "ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/RectTransform.h"

#include <cmath>

namespace tf {

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::Refresh() {
    const AppInfo& app = engine().app();
    const glm::vec2 screen(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    float scale = scaler ? scaler->ScaleFactor(screen) : scaleFactor;
    // Written as a negation so that NaN falls back to 1 as well as zero and negative scales.
    if (!(scale > 0.0f)) scale = 1.0f;
    applied = scale;

    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    rect->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect->SetPivot(glm::vec2(0.5f));
    rect->SetSizeDelta(screen / scale);
    Transform& t = transform();
    // The pivot is central, so half the screen size puts the lower left corner at pixel (0, 0).
    t.localPosition = glm::vec3(screen * 0.5f, 0.0f);
    t.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    t.localScale = glm::vec3(scale, scale, 1.0f);
}

float CanvasScaler::ScaleFactor(glm::vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    // With an 800x600 reference, a 1600x600 screen gives w = 1 and h = 0; a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

} // namespace tf
