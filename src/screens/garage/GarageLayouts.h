#pragma once
/// Layouts of the garage screens, each made under `popups` (the popup container) as every popup
/// starts, inactive: the garage screen with its purchase panel and the four customize lists (and
/// behind it the showroom's drag area, shown with it, and the pictures of bikes and items); the
/// unlock offer (bound to the garage screen's panel and lists, so build the garage first); and the
/// debug panel (shown while debug mode is on; F9 toggles the mode in development builds).

namespace tf {
class SceneObject;
}

namespace Pellam {

class DebugManager;
class UIClaimCar;
class UIGarage;

UIGarage& BuildGarage(tf::SceneObject& popups);
UIClaimCar& BuildClaimCar(tf::SceneObject& popups);
DebugManager& BuildDebugPanel(tf::SceneObject& popups);

} // namespace Pellam
