#pragma once
/// ScrollViewFocus: scrolls a scroll view so that a point of its content, or an item in it, sits in
/// the middle of the viewport: at once, or gliding there (ease out-quad; `speed` 5 takes about
/// 0.2 s; unscaled time, so it works while the game is paused). Focus points are in the content's
/// local units, measured from its lower-left corner. An axis the view does not scroll, or whose
/// content fits the viewport, keeps its position. The glides must be run by a component.

#include "engine/Routine.h"

#include <glm/glm.hpp>

namespace tf {
class RectTransform;
class ScrollRect;
class Transform;
} // namespace tf

namespace tf::ScrollViewFocus {

/// The normalised position (0..1 per axis) that centres the point or the item.
glm::vec2 CalculateFocusedScrollPosition(const tf::ScrollRect& scrollView, glm::vec2 focusPoint);
glm::vec2 CalculateFocusedScrollPosition(const tf::ScrollRect& scrollView, const tf::RectTransform& item);

void FocusAtPoint(tf::ScrollRect& scrollView, glm::vec2 focusPoint);
void FocusOnItem(tf::ScrollRect& scrollView, const tf::RectTransform& item);

tf::Routine FocusAtPointCoroutine(tf::ScrollRect& scrollView, glm::vec2 focusPoint, float speed);
tf::Routine FocusOnItemCoroutine(tf::ScrollRect& scrollView, const tf::RectTransform& item, float speed);
/// The item given by any transform of its object (its rectangle is used); nothing without one.
tf::Routine FocusOnItemCoroutine(tf::ScrollRect& scrollView, const tf::Transform& item, float speed);

} // namespace tf::ScrollViewFocus
