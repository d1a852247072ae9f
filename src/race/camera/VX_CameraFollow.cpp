#include "race/camera/VX_CameraFollow.h"

#include "physics/Rigidbody2D.h"

#include <glm/geometric.hpp>

namespace Pellam {

glm::vec3 VX_CameraFollow::OffsetForSpeed(float speed) const {
    const float s =
        (speed - SpeedZoomMinMaxVelocity.x) / (SpeedZoomMinMaxVelocity.y - SpeedZoomMinMaxVelocity.x);
    glm::vec3 result = Offset;
    result.y += SpeedZoomOffset.x * s;
    result.z -= SpeedZoomOffset.y * s;
    return result;
}

void VX_CameraFollow::Follow() {
    if (!HasValidTargets()) return;
    tf::Rigidbody2D& body = *objectToTrack.get();
    velocityAverage.Enqueue(body.velocity());
    offset = OffsetForSpeed(glm::length(velocityAverage.Mean()));
    if (body.interpolation() == tf::RigidbodyInterpolation2D::None) return;
    cameraToMove->SetPosition(body.transform().position() + offset);
}

} // namespace Pellam
