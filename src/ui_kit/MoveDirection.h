#pragma once
/// MoveDirection: where a popup starts its entry or ends its exit (UIManager::GetPosBy turns it into
/// an anchored position): the canvas root's own position, or just past one of the screen edges.

#include <cstdint>

namespace Pellam {

enum class MoveDirection : std::int32_t {
    ParentPosition = 0,
    TopScreenEdge = 1,
    RightScreenEdge = 2,
    BottomScreenEdge = 3,
    LeftScreenEdge = 4,
};

} // namespace Pellam
