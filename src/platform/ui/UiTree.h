#pragma once
/// WalkCanvas: visits the active objects of a canvas in draw order (an object, then its children in
/// sibling order), with what the tree above decides for each: the local-to-screen matrix, the alpha
/// of the canvas groups, whether touches may hit it and the clip rectangle of masks and scroll
/// viewports. Layout is applied on the way: rectangles sync and layout groups arrange their children.

#include "ui/Rect.h"

#include <functional>
#include <glm/glm.hpp>
#include <optional>

namespace tf {

class Canvas;
class RectTransform;
class SceneObject;

struct UiNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr; ///< nullptr for an object without one
    glm::mat4 toScreen{1.0f};
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip; ///< pixels

    /// The screen point in the node's local space; false when the node is squashed to nothing.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
};

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit);

} // namespace tf
