#pragma once
/// Button: raises onClick when a finger that went down on it is lifted over it, while it is
/// interactable. Handlers bound in screen data are added to onClick (Clear() replaces them all).

#include "engine/Event.h"
#include "ui/Selectable.h"

namespace tf {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    /// Clicks from code (autoplay): the same checks as a touch.
    void Press();
};

} // namespace tf
