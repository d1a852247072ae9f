#pragma once
// Lighting for lit materials: one directional light plus ambient. The Renderer uses the first live
// DirectionalLight it finds, or its default settings when there is none.

#include "engine/Component.h"

#include <glm/glm.hpp>

namespace tf {

struct LightSettings {
    glm::vec3 direction = glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f)); ///< where the light travels
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    glm::vec3 ambient{0.35f, 0.35f, 0.38f};
};

/// Shines along its transform's forward (+z).
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.35f, 0.38f};

    LightSettings Settings() const;
};

} // namespace tf
