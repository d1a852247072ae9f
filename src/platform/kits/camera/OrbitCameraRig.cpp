#include "kits/camera/OrbitCameraRig.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tf {

void OrbitCameraRig::SetXAxis(float degrees) {
    if (!std::isfinite(degrees)) return; // a broken drag value must not poison the pose
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    xAxisValue = wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::vec3 OrbitCameraRig::LookAtPoint() const {
    return (target ? target->position() : glm::vec3(0.0f)) + targetOffset;
}

void OrbitCameraRig::Apply() {
    SetXAxis(xAxisValue);
    const float pitch = glm::radians(std::clamp(yAxisValue, yAxisMin, std::max(yAxisMin, yAxisMax)));
    const float yaw = glm::radians(xAxisValue);
    const float distance = std::max(radius, 0.01f);
    // At yaw 0 the camera sits on -z and looks along +z, as the game's cameras do.
    const glm::vec3 fromTarget{std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                               -std::cos(yaw) * std::cos(pitch)};
    const glm::vec3 focus = LookAtPoint();
    const glm::vec3 forward = -fromTarget;
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
    if (glm::dot(right, right) < 1e-8f) right = {std::cos(yaw), 0, std::sin(yaw)}; // straight above or below
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    Transform& own = transform();
    own.SetPosition(focus + fromTarget * distance);
    own.SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

} // namespace tf
