#pragma once
// Thumbnail: a picture of one object (say a bike or helmet copied from its template) rendered off
// screen with a temporary camera that frames the object's mesh and sprite renderers.

#include "render/DrawList2D.h"

#include <glm/glm.hpp>
#include <optional>
#include <utility>

namespace tf {

class Renderer;
class SceneObject;

struct ThumbnailDef {
    glm::ivec2 size{256, 256};
    glm::vec3 viewDirection = glm::normalize(glm::vec3(-0.6f, -0.35f, 1.0f)); ///< where the camera looks
    float fieldOfView = 30.0f;                                                ///< degrees
    float padding = 1.1f; ///< room around the object, as a factor on its bounding sphere
    glm::vec4 background{0, 0, 0, 0};
};

/// World bounds (min, max) of the mesh and sprite renderers under `root`; nullopt when it has none.
std::optional<std::pair<glm::vec3, glm::vec3>> RendererBounds(const SceneObject& root);

/// Renders only `subject` and its children, framed whole. The subject must be active. nullopt when
/// it shows nothing or the renderer cannot read pixels.
std::optional<ImageData> RenderThumbnail(Renderer& renderer, SceneObject& subject,
                                         const ThumbnailDef& def = {});

} // namespace tf
