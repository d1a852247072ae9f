#pragma once
/// Rotate: keeps turning its object about the world's vertical axis at 100 degrees per second of
/// game time, from the world angles it had when it started.

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace Pellam {

class Rotate : public tf::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    glm::vec3 angle{0.0f}; ///< world Euler angles, degrees

protected:
    void Start() override;
    void Update() override;
};

} // namespace Pellam
