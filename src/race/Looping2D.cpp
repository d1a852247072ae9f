/*
 * Gives a looping its visible mesh in two stages. Awake turns the kit's geometry into a painted
 * ring; AddSupports later plans legs from the object's placement and bakes them into that same
 * mesh. Without a renderer or a kit neither stage does anything, and supports also need the ring's
 * mesh to exist.
 */
#include "race/Looping2D.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/track/LoopingKit.h"
#include "race/templates/RaceLook.h"
#include "render/MeshRenderer.h"
#include "render/StaticMeshBake.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace Pellam {

void Looping2D::Awake() {
    const auto* kit = gameObject().GetComponent<tf::LoopingKit>();
    // A mesh that is already set is kept, so a ring with baked supports is not replaced.
    if (!loopingMesh || !kit || loopingMesh->mesh) return;
    auto ring = ToRenderMesh(kit->mesh());
    PaintLooping(*ring);
    loopingMesh->mesh = std::move(ring);
}

void Looping2D::ChangeMat(const tf::Material& _mat) {
    if (loopingMesh) loopingMesh->material = _mat;
}

void Looping2D::AddSupports(const ThemeArt& theme, const GroundAt& ground, const std::string& level) {
    const auto* kit = gameObject().GetComponent<tf::LoopingKit>();
    if (!loopingMesh || !loopingMesh->mesh || !kit || supported) return;
    supported = true;
    const glm::mat4 placement = transform().LocalToWorld();
    LoopingSupportPlan plan = PlanLoopingSupports(kit->def(), placement, ground);
    if (plan.unsupported > 0)
        tf::Log::Warning(
            fmt::format("[Level] {}: the looping at x = {:.1f} m has no ground under {} of its legs", level,
                        placement[3].x, plan.unsupported));
    // Made in world space with the ring's material: the two bake into one surface, one draw.
    tf::SceneObject& frame = engine().CreateObject("Supports", &gameObject());
    // The vertices already hold world positions, so the parent's placement must not move them a
    // second time.
    frame.transform().SetPosition(glm::vec3(0.0f));
    frame.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    frame.AddComponent<tf::MeshRenderer>(
        std::make_shared<const tf::Mesh>(BuildLoopingSupports(plan, kit->def(), placement, theme)),
        loopingMesh->material);
    loopingMesh->mesh = std::move(tf::BakeStaticMeshes(gameObject()).front().mesh);
    // The ring's mesh now contains the legs; left active, the frame could draw them twice.
    frame.SetActive(false);
    engine().Destroy(frame);
}

} // namespace Pellam
