#pragma once
/// UIDragGarage: the invisible screen area of the garage that takes drag gestures and hands them to
/// the scene's CameraFreeLookGarage, looked up again on every event (nothing happens without one).

#include "ui_kit/PopupBase.h"
#include "ui/EventInterfaces.h"

namespace Pellam {

class CameraFreeLookGarage;

class UIDragGarage : public PopupBase, public tf::IDragHandler, public tf::IEndDragHandler {
public:
    UIDragGarage() { Answers<UIDragGarage>(); }

    CameraFreeLookGarage* freeLookGarage = nullptr;

    void OnDrag(tf::PointerEventData& eventData) override;
    /// Starts the camera's end-of-drag sequence and stores it in the camera's `endDragSequence`.
    void OnEndDrag(tf::PointerEventData& eventData) override;
};

} // namespace Pellam
