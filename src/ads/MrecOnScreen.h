#pragma once
/// MrecOnScreen: shows a medium rectangle while its screen is up. On a popup's object it asks the
/// advert controller for the menu or the result rectangle when the popup becomes active and hides
/// it when the popup goes; `position` None starts from the slot's own placement. The rectangle
/// never covers one of the screen's controls: once the screen's entry is over, a rectangle over a
/// button (one there from the start or revealed later) moves to the next corner or side, and stays
/// away for this showing (logged) when none is free.

#include "ads/AdTypes.h"
#include "engine/Component.h"

#include <string_view>

namespace Pellam {

class MrecOnScreen : public tf::Component {
public:
    enum class Slot { Menu, Result };

    Slot slot = Slot::Menu;
    RectanglePosition position = RectanglePosition::None;
    float settleSeconds = 0.4f; ///< unscaled, for the screen's entry to finish

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show(RectanglePosition at) const;
    bool CoversAControl() const;
    std::string_view SlotName() const;

    double shownAt = 0;
    int tried = 0;
    bool settled = false; ///< no room left: hidden until the screen shows again
};

} // namespace Pellam
