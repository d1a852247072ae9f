#pragma once
// Renderable: base of the components the Renderer draws (mesh, sprite, particles). While live and
// on a layer a camera sees, it adds its draws for that camera; the renderer sorts and submits them.

#include "engine/Component.h"
#include "render/Material.h"
#include "render/Mesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace tf {

class Camera;

/// What a renderable needs to know about the camera it draws for.
struct CameraView {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0}; ///< world directions of the picture's right and up (billboards)
    glm::vec3 up{0, 1, 0};
};

/// One mesh drawn with one material. The pointers stay valid until the camera's draws are submitted.
struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    int queue = RenderQueue::Geometry;
    int sortingOrder = 0;
    float viewDepth = 0; ///< distance in front of the camera, for back-to-front sorting
};

class Renderable : public Component {
public:
    int sortingOrder = 0; ///< within one render queue, lower draws first

    /// Appends this component's draws for `view`.
    virtual void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) = 0;
};

} // namespace tf
