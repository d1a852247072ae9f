#pragma once
/// Touch: one finger as the frame sees it. Positions are pixels, origin bottom-left, y up.
/// A finger that goes down and up within one frame is reported Began, then Ended the next frame.

#include <glm/glm.hpp>

namespace tf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; ///< movement since the previous frame
};

} // namespace tf
