/*
 * Packs a light component into LightSettings; intensity scales color but not ambient.
 */
#include "render/Light.h"

#include "engine/Transform.h"

namespace tf {

LightSettings DirectionalLight::Settings() const {
    return {glm::normalize(transform().forward()), color * intensity, ambient};
}

} // namespace tf
