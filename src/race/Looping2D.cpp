#include "race/Looping2D.h"

#include "engine/SceneObject.h"
#include "kits/track/LoopingKit.h"
#include "race/templates/RaceLook.h"
#include "render/MeshRenderer.h"

namespace Pellam {

void Looping2D::Awake() {
    const auto* kit = gameObject().GetComponent<tf::LoopingKit>();
    if (!loopingMesh || !kit || loopingMesh->mesh) return;
    auto ring = ToRenderMesh(kit->mesh());
    PaintLooping(*ring);
    loopingMesh->mesh = std::move(ring);
}

void Looping2D::ChangeMat(const tf::Material& _mat) {
    if (loopingMesh) loopingMesh->material = _mat;
}

} // namespace Pellam
