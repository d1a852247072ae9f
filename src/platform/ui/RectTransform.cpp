/*
 * Resolves a UI object's size and position from its parent's rectangle. Sizes are computed on
 * demand by recursing up the parents, while the position lives in the Transform and is shifted by
 * Sync when the anchor reference point has moved. Anchor and pivot setters sync before and after
 * the change, and screen queries sync the whole ancestor chain before reading matrices. Enabling
 * creates the token that UiRef observes; disabling or destroying drops it.
 */
#include "ui/RectTransform.h"

#include "engine/SceneObject.h"

#include <cmath>
#include <vector>

namespace tf {

RectTransform* UiRef::get() const {
    // The lock keeps the token's pointer cell alive, not the RectTransform itself, so do not hold
    // the result across a destroy.
    const auto locked = token.lock();
    return locked ? *locked : nullptr;
}

SceneObject* UiRef::object() const {
    RectTransform* rect = get();
    return rect ? &rect->gameObject() : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    // Looks at the direct parent alone: an object without a RectTransform ends the chain, and
    // anchors below it resolve against size zero.
    SceneObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
    return (maxAnchor - minAnchor) * parentSize + delta;
}

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    return {-pivotPoint.x * s.x, -pivotPoint.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return glm::vec2(0.0f);
    const Rect area = parent->rect();
    // In the parent's pivot-based space: a parent spanning -200..200, anchors 0.25..0.75 and pivot
    // 0 give -200 + 0.25 * 400 = -100.
    return area.min() + (minAnchor + (maxAnchor - minAnchor) * pivotPoint) * area.size();
}

// The Transform holds the position; the reference point it was last measured against is remembered
// so that a change of anchors, pivot or parent size can move the Transform and keep the anchored
// position, while tweens of the Transform itself are simply kept.
void RectTransform::Sync() const {
    const glm::vec2 reference = AnchorReference();
    // The first call merely records the reference, so a position set on the Transform beforehand
    // is not shifted.
    if (hasReference && reference != lastReference) {
        glm::vec3& position = transform().localPosition;
        position.x += reference.x - lastReference.x;
        position.y += reference.y - lastReference.y;
    }
    lastReference = reference;
    hasReference = true;
}

void RectTransform::SyncChain() const {
    // The screen matrix combines the ancestors' Transforms, so a pending shift in one of them
    // would misplace this rectangle too.
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
}

glm::vec2 RectTransform::anchoredPosition() const {
    Sync();
    const glm::vec3& position = transform().localPosition;
    return glm::vec2(position.x, position.y) - lastReference;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    Sync();
    glm::vec3& position = transform().localPosition;
    position.x = lastReference.x + value.x;
    position.y = lastReference.y + value.y;
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    SetAnchors(value, maxAnchor);
}
void RectTransform::SetAnchorMax(glm::vec2 value) {
    SetAnchors(minAnchor, value);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Settles any parent change against the old anchors and makes sure a reference exists; without
    // one, the second Sync would record the new reference and not move the Transform.
    Sync();
    minAnchor = min;
    maxAnchor = max;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 value) {
    Sync();
    pivotPoint = value;
    Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    // No Sync is needed: the own reference depends on the parent's size, not on this one. Children
    // pick the change up in their next Sync.
    delta = value;
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - delta * pivotPoint;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + delta * (glm::vec2(1.0f) - pivotPoint);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Moves one edge and keeps the opposite one. With delta 100, pivot 0.5 and position 0 the
    // offsets are -50 and 50; a new minimum of -30 shifts by 20, giving delta 80 and position 10,
    // so the maximum is still 10 + 40 = 50.
    const glm::vec2 shift = value - offsetMin();
    const glm::vec2 position = anchoredPosition();
    delta -= shift;
    SetAnchoredPosition(position + shift * (glm::vec2(1.0f) - pivotPoint));
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 shift = value - offsetMax();
    const glm::vec2 position = anchoredPosition();
    delta += shift;
    SetAnchoredPosition(position + shift * pivotPoint);
}

void RectTransform::Stretch() {
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    SetSizeDelta(glm::vec2(0.0f));
    SetAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float value) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->size()[i] : 0.0f;
    // Solves size() for delta: a parent of 400 with anchors 0..1 and a wanted size of 300 gives
    // -100.
    delta[i] = value - parentSize * (maxAnchor[i] - minAnchor[i]);
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    const glm::mat4 toScreen = transform().LocalToWorld();
    const Rect r = rect();
    const glm::vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    std::array<glm::vec2, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec2(toScreen * glm::vec4(local[i], 0.0f, 1.0f));
    return corners;
}

Rect RectTransform::WorldRect() const {
    const auto corners = GetWorldCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    SyncChain();
    // The UI is drawn flat: a local point (x, y, 0) lands on the screen through the first two
    // columns of the matrix, so a 2D inverse is exact even for objects turned in 3D.
    const glm::mat4 m = transform().LocalToWorld();
    const glm::mat2 axes{glm::vec2(m[0]), glm::vec2(m[1])};
    const float det = glm::determinant(axes);
    // Also reached when the object is turned edge-on to the screen; local is then left unwritten.
    if (std::abs(det) < 1e-8f) return false;
    local = glm::inverse(axes) * (screen - glm::vec2(m[3]));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    // Testing in local space follows a rotated rectangle exactly, where its bounding box would
    // accept points outside it.
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::OnEnable() {
    // Each enable makes a new token, so a UiRef taken before a disable stays empty after the
    // object is enabled again.
    token = std::make_shared<RectTransform*>(const_cast<RectTransform*>(this));
}
void RectTransform::OnDisable() {
    token.reset();
}
void RectTransform::OnDestroy() {
    token.reset();
}

} // namespace tf
