#pragma once
/// AsideLayout: makes room on a screen for an advert that would sit over its window. Asked with
/// the advert's frame (screen pixels), it moves the window (`content`) to the wider free side of
/// the frame within the screen's safe area, first as it is, then in its compact arrangement
/// (`compact(true)`, when the screen has one), shrinking it no further than `minScale`. When
/// neither fits it puts the window back home and says so, so the caller can try another place for
/// the advert or leave it hidden. `Home()` undoes the move and the compact arrangement.

#include "engine/Component.h"
#include "ui/Rect.h"

#include <functional>
#include <glm/glm.hpp>

namespace tf {
class RectTransform;
}

namespace Pellam {

class AsideLayout : public tf::Component {
public:
    tf::RectTransform* content = nullptr;
    /// Switches the window to its narrower arrangement (true) and back (false); none: no such arrangement.
    std::function<void(bool)> compact;
    float minScale = 0.75f;
    float margin = 16; ///< pixels kept between the window and the advert or the screen's edge

    /// Places the window beside `frame` (screen pixels, bottom-left origin); false: no room.
    bool MakeRoom(const tf::Rect& frame);
    void Home();
    bool Aside() const { return moved; }

protected:
    void OnDisable() override { Home(); }

private:
    glm::vec2 homePosition{0};
    glm::vec3 homeScale{1};
    bool moved = false;
    bool compacted = false;
};

} // namespace Pellam
