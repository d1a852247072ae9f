#pragma once
/// RectTransform: the layout rectangle of a UI object, relative to its parent's rectangle.
/// The object's Transform keeps its position, rotation and scale; the anchored position is the
/// pivot's offset from the anchor reference point (the point between the anchor corners, placed by
/// the pivot). Changing anchors, pivot or the parent's size keeps the anchored position; moving the
/// Transform (tweens of the local position) moves the anchored position with it.
/// Units: canvas units (pixels divided by the canvas scale). World space of the UI is screen pixels.

#include "engine/Component.h"
#include "ui/Rect.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>

namespace tf {

class RectTransform;

/// A weak reference to a UI object: empty once its RectTransform is disabled or destroyed.
class UiRef {
public:
    UiRef() = default;
    explicit UiRef(std::weak_ptr<RectTransform*> token) : token(std::move(token)) {}
    RectTransform* get() const;
    SceneObject* object() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const UiRef& other) const { return get() == other.get(); }

private:
    std::weak_ptr<RectTransform*> token;
};

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    glm::vec2 anchorMin() const { return minAnchor; }
    glm::vec2 anchorMax() const { return maxAnchor; }
    glm::vec2 pivot() const { return pivotPoint; }
    glm::vec2 sizeDelta() const { return delta; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    /// Lower-left and upper-right corners relative to the anchor corners.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    /// Fills the parent: anchors 0..1, zero offsets.
    void Stretch();
    /// Changes the size along one axis, keeping the anchors (sizeDelta adapts).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /// The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    glm::vec2 size() const;

    /// Screen-pixel corners: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    /// The screen-axis bounding box of the corners.
    Rect WorldRect() const;
    /// The screen point in this rectangle's local space (pivot origin); false when the object is
    /// squashed to nothing (a zero scale).
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    RectTransform* parentRect() const;
    UiRef Ref() const { return UiRef(token); }

    /// Applies the anchored position after a change of anchors, pivot or parent size. Called by the
    /// UI system every frame (parents first) and by every query here; rarely needed by hand.
    void Sync() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    glm::vec2 AnchorReference() const;
    void SyncChain() const;

    glm::vec2 minAnchor{0.5f}, maxAnchor{0.5f}, pivotPoint{0.5f}, delta{100.0f};
    mutable glm::vec2 lastReference{0.0f};
    mutable bool hasReference = false;
    std::shared_ptr<RectTransform*> token;
};

} // namespace tf
