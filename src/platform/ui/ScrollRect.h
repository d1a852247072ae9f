#pragma once
/// ScrollRect: a viewport that shows part of a larger content rectangle, moved by dragging (with
/// inertia after the finger lifts), the mouse wheel or the normalised position (0..1 per axis:
/// 0 shows the content's left or bottom end, 1 its right or top end). Elastic content springs back
/// when dragged past its ends; Clamped content stops there. Motion runs on unscaled time, so lists
/// move while the game is paused. The content should be a child of the viewport, and both should
/// live in the scroll view's own subtree. The viewport clips what the content draws.

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/EventInterfaces.h"
#include "ui/Rect.h"

#include <glm/glm.hpp>

namespace tf {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; ///< nullptr: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; ///< seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; ///< fraction of the speed left after one second
    float scrollSensitivity = 30.0f; ///< canvas units per wheel notch
    bool clipContent = true;
    glm::vec2 velocity{0.0f}; ///< canvas units per second
    Event<glm::vec2> onValueChanged;

    RectTransform* viewportRect() const;
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool dragging() const { return isDragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Rect view;
        Rect content;
    };
    Bounds ComputeBounds() const;
    glm::vec2 CalculateOffset(const Bounds& b, glm::vec2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentPosition(glm::vec2 position);
    void Settle(const Bounds& b, float dt);
    bool LocalCursor(glm::vec2 screen, glm::vec2& local) const;

    bool isDragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
    glm::vec2 previousPosition{0.0f};
    Rect previousView, previousContent;
    bool havePrevious = false;
};

} // namespace tf
