#pragma once
/// VX_UIController: one touch control of the bike, held while a finger is over it: a touch that
/// starts on it or slides onto it presses it; lifting the finger or sliding off releases it. The
/// event system delivers only enter and exit; OnPointerDown/OnPointerUp set the same flag for code
/// that calls them. Disabling the control releases it. The object needs a graphic (or a UI box
/// collider) that takes touches.

#include "engine/Component.h"
#include "ui/EventInterfaces.h"

namespace VX {

class VX_UIController : public tf::Component,
                        public tf::IPointerEnterHandler,
                        public tf::IPointerExitHandler {
public:
    bool pressing = false;

    void OnPointerEnter(tf::PointerEventData& eventData) override;
    void OnPointerExit(tf::PointerEventData& eventData) override;
    void OnPointerDown(tf::PointerEventData& eventData);
    void OnPointerUp(tf::PointerEventData& eventData);

protected:
    void OnDisable() override { pressing = false; }
};

} // namespace VX
