#pragma once
// MeshRenderer: draws a shared mesh with a material at its object's transform.

#include "render/Renderable.h"

#include <memory>

namespace tf {

class MeshRenderer : public Renderable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<const Mesh> mesh; ///< nullptr draws nothing
    Material material;

    void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) override;
};

} // namespace tf
