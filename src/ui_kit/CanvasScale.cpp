#include "ui_kit/CanvasScale.h"

#include "engine/Engine.h"
#include "ui/Canvas.h"

namespace Pellam {

void CanvasScale::Awake() {
    const tf::AppInfo& app = engine().app();
    if (app.screenHeight <= 0) return;
    const float aspect = static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight);
    if (aspect >= kWideAspect) return;
    if (auto* scaler = gameObject().GetComponent<tf::CanvasScaler>()) scaler->matchWidthOrHeight = 0;
}

} // namespace Pellam
