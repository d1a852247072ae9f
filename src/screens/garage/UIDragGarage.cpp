#include "screens/garage/UIDragGarage.h"

#include "engine/Engine.h"
#include "garage/CameraFreeLookGarage.h"

namespace Pellam {

void UIDragGarage::OnDrag(tf::PointerEventData& eventData) {
    freeLookGarage = engine().FindObjectOfType<CameraFreeLookGarage>();
    if (freeLookGarage) freeLookGarage->OnDrag(eventData);
}

void UIDragGarage::OnEndDrag(tf::PointerEventData& /*eventData*/) {
    freeLookGarage = engine().FindObjectOfType<CameraFreeLookGarage>();
    // Run by the camera, so the sequence lives and stops with it.
    if (freeLookGarage)
        freeLookGarage->endDragSequence = freeLookGarage->StartRoutine(freeLookGarage->EndDrag());
}

} // namespace Pellam
