#pragma once
/// CanvasScale: on screens narrower than 16:9 (4:3, 1:1) the canvas scaler on the same object
/// follows the width (match 0), so the layout made for 16:9 is not cut at the sides. At 16:9 or
/// wider the scaler keeps the setting it had when this component woke. Decided when the object is
/// created and again whenever the screen changes shape (a resized window, fullscreen and back).

#include "engine/Component.h"

namespace Pellam {

class CanvasScale : public tf::Component {
public:
    static constexpr float kWideAspect = 1.7777778f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
    float ownMatch = 1;    ///< the scaler's setting for wide screens
    float shownAspect = 0; ///< the aspect the scaler was set for
};

} // namespace Pellam
