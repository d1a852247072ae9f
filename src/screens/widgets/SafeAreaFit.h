#pragma once
/// SafeAreaFit: keeps its rectangle (a stretched child of the canvas) on the screen's safe area,
/// so no control sits under a notch, a camera hole or rounded corners. It follows AppInfo's safe
/// area every frame, in canvas units of the canvas above it; without a canvas it leaves the
/// rectangle alone. Backdrops that must cover the whole screen overflow their rectangle. With
/// `clearBottomBanner` it also keeps clear of the advert along the bottom while it shows: the small
/// banner or the native banner panel, whichever the remote settings chose.

#include "engine/Component.h"

namespace Pellam {

class SafeAreaFit : public tf::Component {
public:
    bool clearBottomBanner = false;

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

} // namespace Pellam
