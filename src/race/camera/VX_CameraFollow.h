#pragma once
/// VX_CameraFollow: moves the race camera after the rider's torso, rising and pulling back as the
/// mean speed of the last 30 steps grows. Owned by the level builder, which sets the targets after
/// each bike spawn and runs Follow() after every frame's updates. Without both targets it does nothing.
/// With a `framing`, the offset rule gives way to it: the view leads the bike, widens with speed and
/// in the air and fits every phone shape (the race scene sets one; the bare rule stays the default).

#include "engine/SceneRef.h"
#include "engine/Transform.h"
#include "physics/Rigidbody2D.h"
#include "race/camera/RaceFraming.h"
#include "race/camera/RunningAverage.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace Pellam {

class VX_CameraFollow {
public:
    glm::vec3 Offset{0.0f, 1.0f, -3.5f};
    glm::vec2 SpeedZoomOffset{1.0f, 2.0f}; ///< extra height (x), extra distance back (y) per unit of speed
    glm::vec2 SpeedZoomMinMaxVelocity{0.0f, 13.0f}; ///< speeds that map to 0 (x) and 1 (y)
    RunningAverage<glm::vec2> velocityAverage{30};
    glm::vec3 offset{0.0f}; ///< the offset used by the last step
    std::optional<RaceFraming> framing;

    /// What a framed step needs beyond the body: the frame's length, the picture's shape, the air.
    struct View {
        float dt = 1.0f / 60.0f;
        float aspect = 16.0f / 9.0f;
        bool airborne = false;
    };

    void SetCameraToMove(tf::Transform* obj) { cameraToMove = obj; }
    /// A new body to follow; the framing starts afresh on it.
    void SetObjectToTrack(tf::Rigidbody2D* obj) {
        objectToTrack = obj;
        if (framing) framing->Reset();
    }
    bool HasValidTargets() const { return cameraToMove && objectToTrack; }
    /// The tracked body while it exists, else nullptr.
    tf::Rigidbody2D* Tracked() const { return objectToTrack.get(); }

    /// One follow step. The camera only moves after an interpolating body.
    void Follow() { Follow(View{}); }
    void Follow(const View& view);

    /// The offset for a mean speed of `speed` (not clamped: slower than the minimum lowers the
    /// camera, faster than the maximum raises it further).
    glm::vec3 OffsetForSpeed(float speed) const;

private:
    tf::SceneRef<tf::Transform> cameraToMove;
    tf::SceneRef<tf::Rigidbody2D> objectToTrack;
};

} // namespace Pellam
