#pragma once
/// CameraFreeLookGarage: turns the garage's orbit camera. Every physics step the rig's horizontal
/// axis grows by the drag speed `orbitX` while `isDrag`, else by the slow `orbitXSpeedAuto`
/// (degrees per second) in steps `idleStepSeconds` apart: a fraction of a degree each, too small
/// to see, while the frames between them show an unchanged picture the renderer need not draw. A drag eases
/// the strength `x` towards +1 or -1 over a second; lifting the finger eases it back to 0 and keeps drag mode
/// for `durationAutoDrag` seconds (coasting), unless a new drag starts first.

#include "engine/Component.h"
#include "tween/Tween.h"

namespace tf {
class OrbitCameraRig;
struct PointerEventData;
} // namespace tf

namespace Pellam {

class CameraFreeLookGarage : public tf::Component {
public:
    /// The rig this drives; when unset at wake, the rig on the same object (if any).
    tf::OrbitCameraRig* cameraFreeLook = nullptr;
    float orbitXSpeedAuto = 1.0f; ///< degrees per second when idle
    float orbitXSpeed = 50.0f;    ///< degrees per second at full drag strength
    float durationAutoDrag = 0.5f;
    float idleStepSeconds = 0.25f;
    float orbitX = 0; ///< current drag speed, degrees per second
    bool isDrag = false;
    tf::RoutineId endDragSequence = 0; ///< the last end-of-drag sequence (kept once stopped)
    float x = 0;                       ///< drag strength, -1 .. 1
    float x1 = 0;                      ///< drag direction target: 1 right, -1 left

    float xValue() const { return x; }

    /// A movement of less than one pixel to the right counts as leftward.
    void OnDrag(const tf::PointerEventData& eventData);
    void OnEndDrag(const tf::PointerEventData& eventData);
    /// The end-of-drag sequence: strength back to 0, drag mode kept for `durationAutoDrag`.
    tf::Routine EndDrag();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void TweenStrength(float target);

    tf::Tween strengthTween;
    float idleTurn = 0; ///< degrees of idle turn not applied yet
    float idleWait = 0; ///< seconds since the last idle step
};

} // namespace Pellam
