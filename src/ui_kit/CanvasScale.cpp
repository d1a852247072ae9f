#include "ui_kit/CanvasScale.h"

#include "engine/Engine.h"
#include "ui/Canvas.h"

namespace Pellam {

void CanvasScale::Awake() {
    if (auto* scaler = gameObject().GetComponent<tf::CanvasScaler>()) ownMatch = scaler->matchWidthOrHeight;
    Apply();
}

// Before the UI lays out the next frame: a window that changed shape is followed at once.
void CanvasScale::LateUpdate() {
    Apply();
}

void CanvasScale::Apply() {
    const tf::AppInfo& app = engine().app();
    if (app.screenHeight <= 0) return;
    const float aspect = static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight);
    if (aspect == shownAspect) return;
    shownAspect = aspect;
    if (auto* scaler = gameObject().GetComponent<tf::CanvasScaler>())
        scaler->matchWidthOrHeight = aspect >= kWideAspect ? ownMatch : 0.0f;
}

} // namespace Pellam
