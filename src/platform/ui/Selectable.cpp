/*
 * Turns pointer events and the interactable flags into one SelectionState and paints it on the
 * target graphic. The pointer handlers only set pointerDown or pointerInside and then call
 * ApplyState, which works the state out afresh and stores none. LateUpdate calls it too, so a flag
 * or canvas group changed elsewhere shows without any notice to this class.
 */
#include "ui/Selectable.h"

#include "engine/SceneObject.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/Image.h"

namespace tf {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyState();
}

// Climbs from this object to the root; one active group that forbids input is enough. A group with
// ignoreParentGroups ends the climb only after the other groups on its object were checked.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            if (!group->interactable) return false;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // A finger dragged off gives Normal while pointerDown stays set, so sliding back gives Pressed
    // again.
    if (pointerDown && pointerInside) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    if (!targetGraphic) return;
    const SelectionState state = currentState();
    // Indexed by SelectionState, so the order must match the enum.
    const glm::vec4 tints[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor,
                               colors.disabledColor};
    targetGraphic->SetTint(transition == Transition::ColorTint
                               ? tints[static_cast<int>(state)] * colors.colorMultiplier
                               : glm::vec4(1.0f));
    if (auto* image = dynamic_cast<Image*>(targetGraphic)) {
        // Stays null for Normal and for the other transitions, which clears an earlier override.
        std::shared_ptr<const Sprite> swap;
        if (transition == Transition::SpriteSwap) {
            if (state == SelectionState::Highlighted) swap = spriteState.highlightedSprite;
            if (state == SelectionState::Pressed) swap = spriteState.pressedSprite;
            if (state == SelectionState::Disabled) swap = spriteState.disabledSprite;
        }
        image->overrideSprite = swap;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    ApplyState();
}

void Selectable::OnDisable() {
    pointerDown = pointerInside = false;
    ApplyState();
}

} // namespace tf
