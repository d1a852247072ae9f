/*
 * Measures the active children that have a RectTransform, then places them one after another along
 * the main axis and aligns each across it. Rows and columns share the same code by indexing
 * vectors with main and cross instead of x and y. The total comes first because the fitted size
 * and the starting offset both derive from it.
 */
#include "ui/LayoutGroup.h"

#include "engine/SceneObject.h"
#include "ui/RectTransform.h"

#include <vector>

namespace tf {

void LayoutGroup::Rebuild() {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> children;
    const Transform& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.GetChild(i).gameObject();
        if (!child.activeSelf()) continue;
        if (RectTransform* rect = child.GetComponent<RectTransform>()) children.push_back(rect);
    }
    const int main = direction == LayoutDirection::Horizontal ? 0 : 1;
    const int cross = 1 - main;
    const glm::vec2 leading(padding.left, padding.top), trailing(padding.right, padding.bottom);

    float total = leading[main] + trailing[main];
    for (RectTransform* child : children)
        total += child->sizeDelta()[main];
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    if (fitContent)
        own->SetSizeWithCurrentAnchors(main == 0 ? RectAxis::Horizontal : RectAxis::Vertical, total);

    // Read after the fit above, so a fitted group has no slack left to align along the axis.
    const glm::vec2 size = own->size();
    // Alignment values run row by row in threes: 5 is column 2, row 1, hence factors (1.0, 0.5).
    const glm::vec2 align(static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f,
                          static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f);
    // Distances from the top-left corner, measured right and down.
    float along = leading[main] + (size[main] - total) * align[main];
    for (RectTransform* child : children) {
        const glm::vec2 childSize = child->sizeDelta();
        const float room = size[cross] - leading[cross] - trailing[cross];
        glm::vec2 corner;
        corner[main] = along;
        corner[cross] = leading[cross] + (room - childSize[cross]) * align[cross];
        child->SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
        const glm::vec2 pivot = child->pivot();
        // The corner is measured downward while y points up, and the pivot counts from the bottom:
        // corner (10, 20), size 100x40 and a centred pivot give (60, -40).
        child->SetAnchoredPosition(
            {corner.x + childSize.x * pivot.x, -corner.y - childSize.y * (1.0f - pivot.y)});
        along += childSize[main] + spacing;
    }
}

} // namespace tf
