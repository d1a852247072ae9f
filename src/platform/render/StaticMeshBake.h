#pragma once
/// Baking a rigid model into a few meshes: every mesh drawn under an object, moved into the
/// object's space, one mesh per look (texture, lighting, culling, blending, queue), with each part's
/// material colour multiplied into its vertex colours. A model of forty parts then costs a
/// handful of draws; it must not move its parts afterwards.

#include "render/Material.h"
#include "render/Mesh.h"

#include <memory>
#include <vector>

namespace tf {

class SceneObject;

struct BakedSurface {
    std::shared_ptr<Mesh> mesh;
    Material material; ///< the parts' look with a white colour (the colours are in the vertices)
};

/// The shown mesh renderers under `source` (itself included), in `source`'s local space.
std::vector<BakedSurface> BakeStaticMeshes(const SceneObject& source);

} // namespace tf
