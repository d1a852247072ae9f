#pragma once
/// The in-race screen's layout: a full-screen popup with the level (top left), the clock (top
/// centre, pulsing with a ticking sound in its last ten seconds) over the level's progress bar, the
/// pause button (top right), the first race's controls hint (keys, or bubbles over the thumbs), the
/// lean controls under the left thumb and brake and throttle under the right, the win and fail
/// banners and the flip texts. Made inactive under `container`, as every popup starts.

namespace tf {
class SceneObject;
}

namespace Pellam {

class UIIngame;

UIIngame& BuildIngame(tf::SceneObject& container);

} // namespace Pellam
