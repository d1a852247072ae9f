/*
 * Splits the orbit into input and motion: the drag handlers set direction, speed and the drag
 * flag, and FixedUpdate alone moves the rig from them. A tween eases x in between, and the speed
 * picks up its value only at a drag event or at the release. Without a rig, stepping and dragging
 * do nothing.
 */
#include "garage/CameraFreeLookGarage.h"

#include "engine/Engine.h"
#include "kits/camera/OrbitCameraRig.h"
#include "tween/TweenManager.h"
#include "ui/EventData.h"

#include <algorithm>

namespace Pellam {

void CameraFreeLookGarage::Awake() {
    if (!cameraFreeLook) cameraFreeLook = gameObject().GetComponent<tf::OrbitCameraRig>();
}

void CameraFreeLookGarage::FixedUpdate() {
    if (!cameraFreeLook) return;
    if (isDrag) {
        cameraFreeLook->AddXAxis(orbitX * time().deltaTime + idleTurn);
        idleTurn = idleWait = 0;
        return;
    }
    idleTurn += orbitXSpeedAuto * time().deltaTime;
    idleWait += time().deltaTime;
    // With steps of 0.02 s the 13th brings the wait to 0.26 s: the rig turns 0.26 degrees at the
    // default speed and 0.01 s carries over.
    if (idleWait + 1e-4f < idleStepSeconds) return;
    cameraFreeLook->AddXAxis(idleTurn);
    idleTurn = 0;
    idleWait = std::max(idleWait - idleStepSeconds, 0.0f); // the steps keep their average rate
}

void CameraFreeLookGarage::OnDrag(const tf::PointerEventData& eventData) {
    if (!cameraFreeLook) return;
    x1 = eventData.delta.x >= 1.0f ? 1.0f : -1.0f;
    if (x != x1) TweenStrength(x1);
    isDrag = true;
    orbitX = x * orbitXSpeed;
    // An earlier release may still be waiting, and would clear isDrag in the middle of this drag.
    if (endDragSequence != 0) StopRoutine(endDragSequence);
}

void CameraFreeLookGarage::OnEndDrag(const tf::PointerEventData& /*eventData*/) {
    endDragSequence = StartRoutine(EndDrag());
}

tf::Routine CameraFreeLookGarage::EndDrag() {
    TweenStrength(0.0f);
    orbitX = x * orbitXSpeed;
    co_await tf::WaitSeconds{durationAutoDrag};
    isDrag = false;
}

void CameraFreeLookGarage::TweenStrength(float target) {
    // Only the newest tween of the strength matters (it would overwrite older ones every frame).
    strengthTween.Kill();
    strengthTween = engine().tweens().To(&x, target, 1.0f).SetTarget(this);
}

} // namespace Pellam
