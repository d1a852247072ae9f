/*
 * Each frame compares the window with its parent's room and writes a uniform scale.
 */
#include "screens/widgets/WindowFit.h"

#include "ads/AsideLayout.h"
#include "engine/SceneObject.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Pellam {

// The tighter axis decides. With room 1000, margin 20, position 100 and size 900, reach is 500 -
// 20 - 100 = 380 and the scale 380 / 450, about 0.84. An axis without size is skipped to avoid
// dividing by zero.
float WindowFit::FitScale(glm::vec2 room, glm::vec2 size, glm::vec2 position, float margin) {
    float scale = 1;
    for (int axis = 0; axis < 2; ++axis) {
        if (size[axis] <= 0) continue;
        const float reach = room[axis] * 0.5f - margin - std::abs(position[axis]);
        scale = std::min(scale, reach / (size[axis] * 0.5f));
    }
    // A room too small for any window leaves it at its size rather than shrinking it to nothing.
    return scale > 0 ? scale : 1;
}

void WindowFit::LateUpdate() {
    auto* window = gameObject().GetComponent<tf::RectTransform>();
    const tf::RectTransform* parent = window ? window->parentRect() : nullptr;
    if (!parent) return;
    if (const auto* aside = gameObject().GetComponentInParent<AsideLayout>(); aside && aside->Aside()) return;
    const float scale = FitScale(parent->size(), window->size(), window->anchoredPosition(), margin);
    const glm::vec3 wanted(scale, scale, 1);
    // Written just on a change, so a settled window is not touched.
    if (window->transform().localScale != wanted) window->transform().localScale = wanted;
}

} // namespace Pellam
