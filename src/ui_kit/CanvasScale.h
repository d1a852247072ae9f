#pragma once
/// CanvasScale: on screens narrower than 16:9 (4:3, 1:1) the canvas scaler on the same object
/// follows the width (match 0), so the layout made for 16:9 is not cut at the sides. At 16:9 or
/// wider the scaler keeps its own setting. Decided once, when the object is created.

#include "engine/Component.h"

namespace Pellam {

class CanvasScale : public tf::Component {
public:
    static constexpr float kWideAspect = 1.7777778f;

protected:
    void Awake() override;
};

} // namespace Pellam
