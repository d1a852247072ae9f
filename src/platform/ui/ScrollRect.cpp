/*
 * Moves a content rectangle behind a viewport and reports its place as a normalised position. Drag
 * and wheel events move the content directly, while LateUpdate applies spring and coasting,
 * measures the drag speed and raises onValueChanged when something moved. ComputeBounds brings
 * both rectangles into the viewport's space, and CalculateOffset turns them into the correction
 * that closes a gap at an edge; the motion code builds on this pair. The velocity measured during
 * a drag is what Settle uses up after it ends.
 */
#include "ui/ScrollRect.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "ui/RectTransform.h"

#include <cmath>

namespace tf {

namespace {

/// How far an over-stretched elastic content actually moves: less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the stretch and approaches viewSize without reaching it: a
    // stretch of 100 in a view of 500 gives about 49.5. A view without size would divide by zero.
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring toward `target` (the usual game-maths smooth damp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The lower bound keeps omega finite when elasticity is zero. The speed is read and written
    // back, so the caller must carry it from frame to frame.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step passed the target; landing exactly on it and dropping the speed prevents
    // a swing to the other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = 0.0f;
    }
    return output;
}

} // namespace

RectTransform* ScrollRect::viewportRect() const {
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

// Both rectangles in the viewport's local space. A content smaller than the view counts as the
// view's size, placed by its pivot, so it settles there instead of at an end.
ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    const RectTransform* view = viewportRect();
    if (!view || !content) return b;
    b.view = view->rect();
    const auto corners = content->GetWorldCorners();
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2& c : corners) {
        glm::vec2 local;
        // A viewport squashed to nothing cannot be measured, so the content stays an empty
        // rectangle.
        if (!view->ScreenToLocal(c, local)) return b;
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const glm::vec2 excess = b.view.size() - size;
    const glm::vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            // Grows the content away from its pivot. With a height of 200, a view of 300 and pivot
            // 1, the centre drops by 50 and the size becomes 300: the top edge stays and the
            // bottom moves down by 100.
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = b.view.size()[axis];
        }
    b.content = Rect::MinMax(centre - size * 0.5f, centre + size * 0.5f);
    return b;
}

glm::vec2 ScrollRect::CalculateOffset(const Bounds& b, glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    // Tests the content as if already moved by delta. With a view of 0..100 and a left edge that
    // would land at 20, the x offset is -20. The 0.001 margins keep rounding noise from counting
    // as a gap.
    const glm::vec2 min = b.content.min() + delta, max = b.content.max() + delta;
    if (horizontal) {
        const float minOffset = b.view.min().x - min.x, maxOffset = b.view.max().x - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) { // the top end wins when the content is too short: lists start at their top
        const float minOffset = b.view.min().y - min.y, maxOffset = b.view.max().y - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    const glm::vec2 current = content->anchoredPosition();
    // An axis that does not scroll keeps its current position, whatever the caller worked out for
    // it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

bool ScrollRect::LocalCursor(glm::vec2 screen, glm::vec2& local) const {
    const RectTransform* view = viewportRect();
    return view && view->ScreenToLocal(screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Stops coasting content before a drag has begun, so old speed does not leak into the new one.
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!content || !isActiveAndEnabled() || !LocalCursor(eventData.position, pointerStart)) return;
    // OnDrag works from this start pair instead of adding up steps, so rounding does not build up
    // and the content stays under the finger.
    contentStart = content->anchoredPosition();
    isDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    glm::vec2 cursor;
    if (!isDragging || !content || !LocalCursor(eventData.position, cursor)) return;
    const Bounds b = ComputeBounds();
    glm::vec2 position = contentStart + (cursor - pointerStart);
    const glm::vec2 offset = CalculateOffset(b, position - content->anchoredPosition());
    // First pulls the content back to the edge, then lets elastic content out again by the
    // softened amount. A gap of 100 in a 500 wide view has offset -100, and subtracting
    // RubberDelta's -49.5 leaves a gap of 49.5.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    isDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content || !isActiveAndEnabled()) return;
    glm::vec2 delta = eventData.scrollDelta;
    delta.y = -delta.y; // the wheel turned up shows what is above: the content moves down
    if (vertical && !horizontal) {
        // With one scrolling axis the stronger wheel direction drives it, so a sideways wheel also
        // moves a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    const Bounds b = ComputeBounds();
    glm::vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass its end here; Settle springs it back in LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(b, position - content->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = time().unscaledDeltaTime;
    const Bounds b = ComputeBounds();
    if (dt > 0.0f) Settle(b, dt);
    // Measured again because Settle may have moved the content.
    const Bounds now = ComputeBounds();
    const glm::vec2 position = content->anchoredPosition();
    if (isDragging && inertia && dt > 0.0f) {
        const glm::vec2 measured = (position - previousPosition) / dt;
        // Blends towards the measured speed so one jerky frame does not decide the throw: a frame
        // of 0.02 s counts for 0.2, and the cap at 1 stops long frames from overshooting.
        velocity = glm::mix(velocity, measured, std::min(dt * 10.0f, 1.0f));
    }
    if (!havePrevious || now.view != previousView || now.content != previousContent ||
        position != previousPosition) {
        // The first measurement is stored silently. The values saved below were taken before the
        // event, so content moved by a listener counts as a change in the next frame.
        if (havePrevious) onValueChanged.Raise(normalizedPosition());
        previousView = now.view;
        previousContent = now.content;
        previousPosition = position;
        havePrevious = true;
    }
}

// After the finger lifts: elastic content springs back inside, free content coasts and slows down.
void ScrollRect::Settle(const Bounds& b, float dt) {
    const glm::vec2 offset = CalculateOffset(b, glm::vec2(0.0f));
    if (isDragging || (offset == glm::vec2(0.0f) && velocity == glm::vec2(0.0f))) return;
    glm::vec2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && offset[axis] != 0) {
            float speed = velocity[axis];
            // The target is the edge itself, and the current velocity goes in, so a throw past the
            // end slows down and returns smoothly.
            position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
            velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
        } else if (inertia) {
            // The power makes slowing independent of the frame rate: at 0.135, a speed of 1000 is
            // about 367 after half a second and 135 after a full one, in however many steps.
            velocity[axis] *= std::pow(decelerationRate, dt);
            // Decay alone would not reach zero soon; the cut-off lets the early return above take
            // over.
            if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
            position[axis] += velocity[axis] * dt;
        } else {
            velocity[axis] = 0.0f;
        }
    }
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(b, position - content->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    isDragging = false;
    velocity = glm::vec2(0.0f);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds b = ComputeBounds();
    const float hidden = b.content.size()[axis] - b.view.size()[axis];
    // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
    if (hidden <= 0.0f) return b.view.min()[axis] > b.content.min()[axis] ? 1.0f : 0.0f;
    // A view starting at 0 with 200 hidden and content starting at -50 gives 50 / 200 = 0.25.
    return (b.view.min()[axis] - b.content.min()[axis]) / hidden;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    const Bounds b = ComputeBounds();
    const float hidden = b.content.size()[axis] - b.view.size()[axis];
    // The inverse of NormalizedPosition: 0.25 of 200 hidden puts the content's lower end 50 before
    // the view's. The value is not clamped, and the horizontal and vertical flags are not
    // consulted.
    const float wantedMin = b.view.min()[axis] - value * hidden;
    glm::vec3& local = content->transform().localPosition;
    const float target = local[axis] + wantedMin - b.content.min()[axis];
    // A jump cancels coasting on this axis, while a request for the place it already has leaves
    // the velocity alone.
    if (std::abs(local[axis] - target) > 0.01f) {
        local[axis] = target;
        velocity[axis] = 0.0f;
    }
}

} // namespace tf
