/*
 * Queues a single draw for a mesh that has indices, with depth measured from the object's origin
 * along the view axis.
 */
#include "render/MeshRenderer.h"

#include "engine/Transform.h"

namespace tf {

void MeshRenderer::CollectDraws(const CameraView& view, std::vector<DrawItem>& out) {
    if (!mesh || mesh->indices.empty()) return;
    const glm::mat4 model = transform().LocalToWorld();
    const float depth = -(view.view * model[3]).z;
    out.push_back({mesh, &material, model, material.Queue(), sortingOrder, depth});
}

} // namespace tf
