/*
 * Measures the four insets of the safe area in pixels, then writes them as offsets of a fully
 * stretched rectangle. Fit recomputes everything from scratch, so repeated calls do not
 * accumulate.
 */
#include "screens/widgets/SafeAreaFit.h"

#include "ads/AdsController.h"
#include "engine/Engine.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

#include <algorithm>

namespace Pellam {

void SafeAreaFit::Fit() {
    auto* rect = gameObject().GetComponent<tf::RectTransform>();
    const tf::Canvas* canvas = gameObject().GetComponentInParent<tf::Canvas>();
    // The scale is a divisor below, so a canvas that has none yet is left for a later frame.
    if (!rect || !canvas || canvas->appliedScale() <= 0) return;
    const tf::AppInfo& app = engine().app();
    const tf::SafeArea& safe = app.safeArea;
    // A safe area the platform left empty, or one outside the screen, is the whole screen.
    const float width = static_cast<float>(app.screenWidth), height = static_cast<float>(app.screenHeight);
    const float left = std::clamp(safe.x, 0.0f, width);
    float bottom = std::clamp(safe.y, 0.0f, height);
    // The banner adds to the safe inset, capped at half the screen height so the rectangle keeps
    // some room.
    if (clearBottomBanner && AdsController::Instance)
        bottom = std::min(height * 0.5f,
                          bottom + static_cast<float>(AdsController::Instance->BottomBannerPixels()));
    // On a 2400 pixel wide screen with x = 100 and width = 2200, the right inset is 100 pixels, or
    // 50 canvas units at scale 2.
    const float right = safe.width > 0 ? std::clamp(width - safe.x - safe.width, 0.0f, width) : 0;
    const float top = safe.height > 0 ? std::clamp(height - safe.y - safe.height, 0.0f, height) : 0;
    const float scale = canvas->appliedScale();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin(glm::vec2(left, bottom) / scale);
    rect->SetOffsetMax(-glm::vec2(right, top) / scale);
}

} // namespace Pellam
