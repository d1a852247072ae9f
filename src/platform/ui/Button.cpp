/*
 * Sends touches and scripted presses through one check before raising onClick.
 */
#include "ui/Button.h"

namespace tf {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

} // namespace tf
