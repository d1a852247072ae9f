/*
 * Averages the tracked body's velocity, turns it into an offset by framing or by the speed rule,
 * and places the camera there.
 */
#include "race/camera/VX_CameraFollow.h"

#include "physics/Rigidbody2D.h"

#include <glm/geometric.hpp>

namespace Pellam {

glm::vec3 VX_CameraFollow::OffsetForSpeed(float speed) const {
    // With the default fields, 6.5 gives s = 0.5: 0.5 higher and 1 further back.
    const float s =
        (speed - SpeedZoomMinMaxVelocity.x) / (SpeedZoomMinMaxVelocity.y - SpeedZoomMinMaxVelocity.x);
    glm::vec3 result = Offset;
    result.y += SpeedZoomOffset.x * s;
    result.z -= SpeedZoomOffset.y * s;
    return result;
}

void VX_CameraFollow::Follow(const View& view) {
    if (!HasValidTargets()) return;
    tf::Rigidbody2D& body = *objectToTrack.get();
    velocityAverage.Enqueue(body.velocity());
    const glm::vec3 at = body.transform().position();
    if (framing) {
        const glm::vec3 placed =
            framing->Step({at, velocityAverage.Mean(), view.airborne, view.aspect, view.dt});
        offset = placed - at;
    } else {
        offset = OffsetForSpeed(glm::length(velocityAverage.Mean()));
    }
    // Average and offset are already updated here; just the camera stays put.
    if (body.interpolation() == tf::RigidbodyInterpolation2D::None) return;
    cameraToMove->SetPosition(at + offset);
}

} // namespace Pellam
