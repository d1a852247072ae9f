#include "race/templates/GhostBike.h"

#include "engine/Engine.h"
#include "kits/bike/BikeRigDef.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"

namespace Pellam {

void BuildGhostBike(tf::SceneObject& root, const ArtLibrary& art, const BikeLook& look,
                    const tf::RiderDef& pose, glm::vec2 chassisOrigin) {
    if (!root.engine().FindSystem<tf::Renderer>()) return;
    tf::SceneObject& model = root.engine().CreateObject("Model", &root);
    model.transform().localPosition = glm::vec3(-chassisOrigin, 0.0f);
    BuildBikeModel(model, art, look, pose);
    for (tf::MeshRenderer* surface : model.GetComponentsInChildren<tf::MeshRenderer>(true)) {
        surface->material.transparent = true;
        surface->material.color.a *= kGhostAlpha;
    }
}

} // namespace Pellam
