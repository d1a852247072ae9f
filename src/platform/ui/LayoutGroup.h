#pragma once
/// LayoutGroup: arranges its active children in a row (Horizontal) or a column (Vertical), in sibling
/// order, from the top-left corner inward by the padding, `spacing` apart, using each child's own
/// size. Children are anchored to the group's top-left corner. With fitContent the group's own size
/// along the axis grows or shrinks to hold them (a scroll list's content). Rebuilt by the UI system
/// before every draw; call Rebuild() to measure at once after adding children.

#include "engine/Component.h"
#include "ui/TextLayout.h"

namespace tf {

enum class LayoutDirection { Horizontal, Vertical };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    LayoutDirection direction = LayoutDirection::Horizontal;
    float spacing = 0.0f;
    Padding padding;
    /// Where the children sit across the axis, and along it when they do not fill the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;

    void Rebuild();
};

} // namespace tf
