#include "race/templates/GhostBike.h"

#include "engine/Engine.h"
#include "kits/bike/BikeRigDef.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "render/StaticMeshBake.h"

namespace Pellam {

void BuildGhostBike(tf::SceneObject& root, const ArtLibrary& art, const BikeLook& look,
                    const tf::RiderDef& pose, glm::vec2 chassisOrigin) {
    if (!root.engine().FindSystem<tf::Renderer>()) return;
    tf::Engine& engine = root.engine();
    tf::SceneObject& model = engine.CreateObject("Model", &root);
    model.transform().localPosition = glm::vec3(-chassisOrigin, 0.0f);
    // The ghost never moves its parts: its forty-odd meshes are baked into a few draws, and the
    // parts are dropped.
    tf::SceneObject& parts = engine.CreateObject("Parts", &model);
    BuildBikeModel(parts, art, look, pose);
    for (tf::BakedSurface& surface : tf::BakeStaticMeshes(model)) {
        surface.material.transparent = true;
        surface.material.color.a = kGhostAlpha;
        engine.CreateObject("Surface", &model)
            .AddComponent<tf::MeshRenderer>(std::move(surface.mesh), surface.material);
    }
    parts.SetActive(false);
    engine.Destroy(parts);
}

} // namespace Pellam
