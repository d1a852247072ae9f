#pragma once
/// MrecOnScreen: shows a medium rectangle while its screen is up. On a popup's object it asks the
/// advert controller for the menu, the result or the gate (opening) rectangle once the popup's entry
/// is over (`settleSeconds`) and hides it when the popup goes; `position` None starts from the
/// slot's own placement. The rectangle never covers the screen's controls (its active buttons and
/// the `keepClear` areas, such as a countdown line or a wheel), its texts nor the bottom banner: an
/// AsideLayout on the same object first moves the screen's window beside the rectangle; a rectangle
/// still over one of them (there from the start or revealed later) moves to the next corner or side
/// within the same frame, and stays away for this showing (logged) when none is free. A screen that
/// goes while another of the same slot has come (one sliding out under the next) leaves the
/// rectangle to the one that came.

#include "ads/AdTypes.h"
#include "engine/Component.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tf {
class RectTransform;
struct Rect;
} // namespace tf

namespace Pellam {

class MrecOnScreen : public tf::Component {
public:
    enum class Slot { Menu, Result, Open };

    Slot slot = Slot::Menu;
    RectanglePosition position = RectanglePosition::None;
    float settleSeconds = 0.4f; ///< unscaled, for the screen's entry to finish

    ~MrecOnScreen() override { std::erase(up, this); }
    /// Areas the rectangle keeps off besides the buttons (texts a player must read).
    std::vector<tf::RectTransform*> keepClear;
    /// Asked each time the screen shows: false leaves the rectangle out of this showing (none: always).
    std::function<bool()> wanted;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show(RectanglePosition at) const;
    bool CoversAControl(const tf::Rect& frame) const;
    std::optional<tf::Rect> Frame() const;
    void Hide();
    bool Newest() const;
    void GiveUp();
    std::string_view SlotName() const;

    static inline std::vector<const MrecOnScreen*> up; ///< screens up with their rectangle
    double shownAt = 0;
    int tried = 0;
    bool placed = false;             ///< asked for in this showing
    bool settled = false;            ///< no room left (or not wanted): hidden until the screen shows again
    float roomFor[4] = {0, 0, 0, 0}; ///< the frame the window last made room for
};

} // namespace Pellam
