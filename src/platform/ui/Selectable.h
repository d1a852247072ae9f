#pragma once
/// Selectable: the base of controls that react to touches (Button, InputField). It shows its state
/// on a target graphic: normal, highlighted (a finger over it), pressed (a finger down on it and
/// still over it) or disabled, by colour tint or by sprite swap. A control is interactable when its
/// own flag and every canvas group above allow it.

#include "engine/Component.h"
#include "ui/EventInterfaces.h"

#include <glm/glm.hpp>
#include <memory>

namespace tf {

class Graphic;
struct Sprite;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

struct SpriteState {
    std::shared_ptr<const Sprite> highlightedSprite;
    std::shared_ptr<const Sprite> pressedSprite;
    std::shared_ptr<const Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    /// The graphic that shows the state (on this object or below it); the object's own graphic when
    /// left empty at wake-up.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;
    SpriteState spriteState;

    bool IsInteractable() const;
    SelectionState currentState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyState(); }
    void ApplyState();

    bool pointerDown = false;
    bool pointerInside = false;
};

} // namespace tf
