/*
 * Builds a ghost as static, see-through meshes under one placed object. The first ghost of a look
 * bakes, simplifies and tints the surfaces into the shared GhostModel; later ones only add
 * renderers for them.
 */
#include "race/templates/GhostBike.h"

#include "engine/Engine.h"
#include "kits/bike/BikeRigDef.h"
#include "render/MeshRenderer.h"
#include "render/MeshSimplify.h"
#include "render/Renderer.h"

namespace Pellam {

const std::vector<tf::BakedSurface>& GhostModel::Surfaces(tf::SceneObject& scratch, const ArtLibrary& art,
                                                          const BikeLook& look, const tf::RiderDef& pose) {
    // Only the look is compared, so one model must keep being called with the same art and pose. A
    // different look overwrites the list that earlier calls returned by reference.
    if (builtLook == look) return surfaces;
    tf::Engine& engine = scratch.engine();
    // The parts are built once to be baked, then dropped: the ghost never moves them.
    tf::SceneObject& parts = engine.CreateObject("Parts", &scratch);
    BuildBikeModel(parts, art, look, pose);
    surfaces.clear();
    for (tf::BakedSurface& surface : tf::BakeStaticMeshes(scratch)) {
        surface.mesh = std::make_shared<tf::Mesh>(tf::SimplifiedMesh(*surface.mesh, kGhostDetail));
        // Merging vertices in cells can leave a small part without triangles.
        if (surface.mesh->indices.empty()) continue;
        surface.material.transparent = true;
        surface.material.color.a = kGhostAlpha;
        surfaces.push_back(std::move(surface));
    }
    parts.SetActive(false);
    engine.Destroy(parts);
    builtLook = look;
    return surfaces;
}

void BuildGhostBike(tf::SceneObject& root, GhostModel& model, const ArtLibrary& art, const BikeLook& look,
                    const tf::RiderDef& pose, glm::vec2 chassisOrigin) {
    if (!root.engine().FindSystem<tf::Renderer>()) return;
    tf::Engine& engine = root.engine();
    tf::SceneObject& placed = engine.CreateObject("Model", &root);
    // Puts the chassis on the root's origin: a chassisOrigin of (0.2, 0.6) moves the model by
    // (-0.2, -0.6).
    placed.transform().localPosition = glm::vec3(-chassisOrigin, 0.0f);
    for (const tf::BakedSurface& surface : model.Surfaces(placed, art, look, pose))
        engine.CreateObject("Surface", &placed)
            .AddComponent<tf::MeshRenderer>(surface.mesh, surface.material);
}

} // namespace Pellam
