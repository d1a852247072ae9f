#pragma once
/// FlipCounter: counts flips as the in-race screen does, one physics step at a time. While both
/// wheels are off the ground, the bike arms when it is not upside down and counts a flip when an
/// armed bike turns upside down (its up direction more than 0.1 along world down); any wheel on the
/// ground disarms and ends the jump's count.

#include <glm/vec2.hpp>

namespace Pellam {

class FlipCounter {
public:
    static constexpr int kGoldPerFlip = 50;

    /// Returns true on the step a flip is counted.
    bool Step(bool frontGrounded, bool backGrounded, glm::vec2 up) {
        if (frontGrounded || backGrounded) {
            canFlip = false;
            totalFlip = 0;
            return false;
        }
        const float downness = -up.y; // dot(up, (0, -1))
        if (canFlip && downness > 0.1f) {
            canFlip = false;
            ++totalFlip;
            ++flips;
            return true;
        }
        if (downness < 0.1f) canFlip = true;
        return false;
    }

    bool canFlip = false;
    int totalFlip = 0; ///< flips of the current jump
    int flips = 0;     ///< flips since this counter was made
};

} // namespace Pellam
