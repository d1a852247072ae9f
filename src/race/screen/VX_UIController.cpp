/*
 * The handlers share the one `pressing` flag and keep no count of fingers, so the last event to
 * arrive decides it.
 */
#include "race/screen/VX_UIController.h"

namespace VX {

void VX_UIController::OnPointerEnter(tf::PointerEventData&) {
    pressing = true;
}

void VX_UIController::OnPointerExit(tf::PointerEventData&) {
    pressing = false;
}

void VX_UIController::OnPointerDown(tf::PointerEventData&) {
    pressing = true;
}

void VX_UIController::OnPointerUp(tf::PointerEventData&) {
    pressing = false;
}

} // namespace VX
