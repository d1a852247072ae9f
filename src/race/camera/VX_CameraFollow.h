#pragma once
/// VX_CameraFollow: moves the race camera after the rider's torso, rising and pulling back as the
/// mean speed of the last 30 steps grows. Owned by the level builder, which sets the targets after
/// each bike spawn and runs Follow() after every frame's updates. Without both targets it does nothing.

#include "engine/Transform.h"
#include "physics/Rigidbody2D.h"
#include "engine/SceneRef.h"
#include "race/camera/RunningAverage.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Pellam {

class VX_CameraFollow {
public:
    glm::vec3 Offset{0.0f, 1.0f, -3.5f};
    glm::vec2 SpeedZoomOffset{1.0f, 2.0f}; ///< extra height (x), extra distance back (y) per unit of speed
    glm::vec2 SpeedZoomMinMaxVelocity{0.0f, 13.0f}; ///< speeds that map to 0 (x) and 1 (y)
    RunningAverage<glm::vec2> velocityAverage{30};
    glm::vec3 offset{0.0f}; ///< the offset used by the last step

    void SetCameraToMove(tf::Transform* obj) { cameraToMove = obj; }
    void SetObjectToTrack(tf::Rigidbody2D* obj) { objectToTrack = obj; }
    bool HasValidTargets() const { return cameraToMove && objectToTrack; }
    /// The tracked body while it exists, else nullptr.
    tf::Rigidbody2D* Tracked() const { return objectToTrack.get(); }

    /// One follow step. The camera only moves after an interpolating body.
    void Follow();

    /// The offset for a mean speed of `speed` (not clamped: slower than the minimum lowers the
    /// camera, faster than the maximum raises it further).
    glm::vec3 OffsetForSpeed(float speed) const;

private:
    tf::SceneRef<tf::Transform> cameraToMove;
    tf::SceneRef<tf::Rigidbody2D> objectToTrack;
};

} // namespace Pellam
