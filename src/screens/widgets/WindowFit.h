#pragma once
/// WindowFit: keeps a popup's window inside the room its screen has (the safe area less the bottom
/// banner, the window's parent rectangle): a window that would reach past an edge there is drawn
/// smaller about its centre, never larger than its own size. While an AsideLayout has moved the
/// window beside an advert, that layout owns the window's scale.

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace Pellam {

class WindowFit : public tf::Component {
public:
    float margin = 0; ///< canvas units kept free between the window and each edge

    /// The scale that keeps a window of `size` at `position` (from the centre of a parent of
    /// `room`) `margin` inside it: 1 when it fits as it is.
    static float FitScale(glm::vec2 room, glm::vec2 size, glm::vec2 position, float margin);

protected:
    void LateUpdate() override;
};

} // namespace Pellam
