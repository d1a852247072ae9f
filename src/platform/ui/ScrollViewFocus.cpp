/*
 * Scrolls a ScrollRect so that a point or an item sits as near the middle of the view as the
 * content's ends allow. The calculations yield a normalised position, which is either set at once
 * or handed to GlideTo, which approaches it over several frames. Items are first converted to a
 * point in the content, so both kinds of target share one formula.
 */
#include "ui/ScrollViewFocus.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"

#include <algorithm>

namespace tf::ScrollViewFocus {

namespace {

tf::Routine GlideTo(tf::ScrollRect& scrollView, glm::vec2 target, float speed) {
    const glm::vec2 initial = scrollView.normalizedPosition();
    float t = 0;
    while (t < 1) {
        // Starts fast and slows towards the end: halfway through the time, 0.75 of the way is
        // done.
        const float eased = 1 - (1 - t) * (1 - t);
        scrollView.SetNormalizedPosition(initial + (target - initial) * eased);
        co_await tf::NextFrame{};
        // Speed is the inverse of the duration in seconds, so 2 takes half a second. It must be
        // positive, or t does not reach 1 and the loop does not end. The scroll view must outlive
        // the routine.
        t += speed * scrollView.time().unscaledDeltaTime;
    }
    // The loop leaves once t reaches 1 without having set that last step.
    scrollView.SetNormalizedPosition(target);
}

} // namespace

// The point counts from the content's lower-left corner, before the content's scale. The view is
// the content's parent rectangle, not the viewport field.
glm::vec2 CalculateFocusedScrollPosition(const tf::ScrollRect& scrollView, glm::vec2 focusPoint) {
    glm::vec2 position = scrollView.normalizedPosition();
    const tf::RectTransform* content = scrollView.content;
    const tf::RectTransform* viewport = content ? content->parentRect() : nullptr;
    if (!viewport) return position;
    const glm::vec2 scale(content->transform().localScale);
    const glm::vec2 contentSize = content->size() * scale;
    const glm::vec2 viewSize = viewport->size();
    const glm::vec2 point = focusPoint * scale;
    const bool scrolls[2] = {scrollView.horizontal, scrollView.vertical};
    for (int axis = 0; axis < 2; ++axis)
        if (scrolls[axis] && viewSize[axis] < contentSize[axis])
            position[axis] = std::clamp(
                (point[axis] - 0.5f * viewSize[axis]) / (contentSize[axis] - viewSize[axis]), 0.0f, 1.0f);
    return position;
}

glm::vec2 CalculateFocusedScrollPosition(const tf::ScrollRect& scrollView, const tf::RectTransform& item) {
    const tf::RectTransform* content = scrollView.content;
    if (!content) return scrollView.normalizedPosition();
    // Through the rectangles' own queries, which bring a moved layout up to date first.
    const auto corners = item.GetWorldCorners();
    glm::vec2 local;
    // Opposite corners average to the item's centre. Going through the screen lets the item sit at
    // any depth below the content.
    if (!content->ScreenToLocal((corners[0] + corners[2]) * 0.5f, local))
        return scrollView.normalizedPosition();
    // Shifts the origin from the pivot to the lower-left corner: -100 in content of 1000 with
    // pivot 0.5 becomes 400.
    return CalculateFocusedScrollPosition(scrollView, local + content->size() * content->pivot());
}

void FocusAtPoint(tf::ScrollRect& scrollView, glm::vec2 focusPoint) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void FocusOnItem(tf::ScrollRect& scrollView, const tf::RectTransform& item) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

tf::Routine FocusAtPointCoroutine(tf::ScrollRect& scrollView, glm::vec2 focusPoint, float speed) {
    // The target is fixed here, before the glide, so an item that later moves or goes away does
    // not affect it.
    return GlideTo(scrollView, CalculateFocusedScrollPosition(scrollView, focusPoint), speed);
}

tf::Routine FocusOnItemCoroutine(tf::ScrollRect& scrollView, const tf::RectTransform& item, float speed) {
    return GlideTo(scrollView, CalculateFocusedScrollPosition(scrollView, item), speed);
}

tf::Routine FocusOnItemCoroutine(tf::ScrollRect& scrollView, const tf::Transform& item, float speed) {
    const auto* rect = item.gameObject().GetComponent<tf::RectTransform>();
    // Gives the caller a routine that ends without scrolling. The lambda captures nothing, so the
    // coroutine does not depend on the temporary closure.
    if (!rect) return []() -> tf::Routine { co_return; }();
    return FocusOnItemCoroutine(scrollView, *rect, speed);
}

} // namespace tf::ScrollViewFocus
