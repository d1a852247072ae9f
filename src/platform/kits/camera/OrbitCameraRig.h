#pragma once
/// OrbitCameraRig: keeps its object on a sphere around a target and facing it ("free look").
/// The horizontal axis value is degrees around the target's vertical axis (0: on the target's -z
/// side, looking along +z; growing values turn the view clockwise seen from above) and wraps into
/// [0, 360); the vertical axis is degrees above the horizon, clamped to its limits. The pose is
/// applied after every frame's updates, or at once with Apply().

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace tf {

class OrbitCameraRig : public Component {
public:
    Transform* target = nullptr;  ///< nullptr: orbit the world point `targetOffset`
    glm::vec3 targetOffset{0.0f}; ///< the looked-at point, from the target's position
    float radius = 5.0f;          ///< distance to the looked-at point (at least 0.01)
    float xAxisValue = 0;         ///< degrees around the vertical axis
    float yAxisValue = 15.0f;     ///< degrees above the horizon
    float yAxisMin = -80.0f;
    float yAxisMax = 80.0f;

    /// Sets the horizontal value, wrapped into [0, 360).
    void SetXAxis(float degrees);
    void AddXAxis(float degrees) { SetXAxis(xAxisValue + degrees); }
    /// The point looked at, in world space.
    glm::vec3 LookAtPoint() const;
    /// Places the object now.
    void Apply();

protected:
    void LateUpdate() override { Apply(); }
};

} // namespace tf
