#pragma once
/// MrecOnScreen: shows a medium rectangle while its screen is up. On a popup's object it asks the
/// advert controller for the menu or the result rectangle when the popup becomes active and hides
/// it when the popup goes; `position` None keeps the slot's own placement.

#include "ads/AdTypes.h"
#include "engine/Component.h"

namespace Pellam {

class MrecOnScreen : public tf::Component {
public:
    enum class Slot { Menu, Result };

    Slot slot = Slot::Menu;
    RectanglePosition position = RectanglePosition::None;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Pellam
