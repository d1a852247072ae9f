/*
 * Builds a race's level objects from coloured boxes, trigger colliders and gameplay components,
 * one builder function per template path. A builder gets the root object and hangs its parts under
 * it, in root space, with the ground at y 0 and the track running along x. Registration ties the
 * builders to their paths and passes one shared art library on to the bike and item templates.
 */
#include "race/templates/RaceTemplates.h"

#include "engine/Engine.h"
#include "garage/ItemTemplates.h"
#include "kits/track/FinishGoal.h"
#include "kits/track/LoopingKit.h"
#include "physics/Collider2D.h"
#include "race/CheckPoint.h"
#include "race/Looping2D.h"
#include "race/templates/BikeTemplates.h"
#include "render/MeshRenderer.h"

namespace Pellam {
namespace {

constexpr float kGateHeight = 8.0f; ///< trigger gates reach this high, so a bike in the air passes them too

/// A box of `size` centred at `centre` (in `parent`'s space), coloured.
void Box(tf::SceneObject& parent, const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
    // Built on the first call and shared by the boxes from then on; size and colour live in the
    // scale and the material, so the mesh itself stays constant.
    static const auto cube = std::make_shared<const tf::Mesh>(tf::Mesh::Cube(1.0f));
    tf::SceneObject& box = parent.engine().CreateObject(name, &parent);
    box.transform().localPosition = centre;
    box.transform().localScale = size;
    tf::Material material;
    material.color = colour;
    box.AddComponent<tf::MeshRenderer>(cube, material);
}

// The box is raised by half its height so that it stands on the root: it spans y 0 to 8 instead of
// -4 to 4. As a trigger it reports a bike without stopping it.
void Gate(tf::SceneObject& root) {
    tf::Collider2DDef trigger;
    trigger.shape = tf::BoxShape2D{{1.0f, kGateHeight}, 0};
    trigger.offset = {0.0f, kGateHeight * 0.5f};
    trigger.isTrigger = true;
    root.AddComponent<tf::Collider2D>(trigger);
}

void StartPoint(tf::SceneObject& root) {
    Box(root, "Pole", {-1.0f, 1.5f, 1.0f}, {0.1f, 3.0f, 0.1f}, {0.9f, 0.9f, 0.9f, 1});
    Box(root, "Flag", {-0.6f, 2.7f, 1.0f}, {0.8f, 0.5f, 0.05f}, {0.2f, 0.8f, 0.2f, 1});
}

void FinishPoint(tf::SceneObject& root) {
    Gate(root);
    root.AddComponent<tf::FinishGoal>();
    Box(root, "PoleNear", {0.0f, 2.0f, -1.2f}, {0.15f, 4.0f, 0.15f}, {0.1f, 0.1f, 0.1f, 1});
    Box(root, "PoleFar", {0.0f, 2.0f, 1.2f}, {0.15f, 4.0f, 0.15f}, {0.1f, 0.1f, 0.1f, 1});
    Box(root, "Banner", {0.0f, 4.2f, 0.0f}, {0.2f, 0.6f, 2.6f}, {0.95f, 0.95f, 0.95f, 1});
}

void CheckPointItem(tf::SceneObject& root) {
    Gate(root);
    root.AddComponent<CheckPoint>();
    Box(root, "Pole", {0.0f, 1.5f, 1.0f}, {0.1f, 3.0f, 0.1f}, {0.9f, 0.9f, 0.9f, 1});
    Box(root, "Flag", {0.4f, 2.7f, 1.0f}, {0.8f, 0.5f, 0.05f}, {1.0f, 0.6f, 0.0f, 1});
}

void LoopingItem(tf::SceneObject& root) {
    // In the assignment below the right side is evaluated first, so the renderer is on the root
    // before Looping2D is added and given its address.
    root.AddComponent<tf::LoopingKit>();
    // The level gives the ring its theme's material; until then it is plain grey.
    root.AddComponent<Looping2D>().loopingMesh = &root.AddComponent<tf::MeshRenderer>();
}

void Sign(tf::SceneObject& root) {
    Box(root, "Post", {0.0f, 0.6f, 0.0f}, {0.1f, 1.2f, 0.1f}, {0.45f, 0.3f, 0.15f, 1});
    Box(root, "Board", {0.0f, 1.3f, -0.06f}, {0.9f, 0.5f, 0.04f}, {1.0f, 0.85f, 0.1f, 1});
}

// The box spans y -0.05 to 0.55: it sinks a little into the ground so that no gap shows beneath
// it.
void Rock(tf::SceneObject& root) {
    Box(root, "Stone", {0.0f, 0.25f, 0.0f}, {0.9f, 0.6f, 0.7f}, {0.5f, 0.5f, 0.52f, 1});
}

void Fence(tf::SceneObject& root) {
    for (const float x : {-1.0f, 0.0f, 1.0f})
        Box(root, "Post", {x, 0.5f, 0.0f}, {0.08f, 1.0f, 0.08f}, {0.5f, 0.35f, 0.2f, 1});
    Box(root, "Rail", {0.0f, 0.75f, 0.0f}, {2.1f, 0.08f, 0.05f}, {0.55f, 0.4f, 0.22f, 1});
}

void Plank(tf::SceneObject& root) {
    // Centred on the root, not standing on it, so the top lies at y 0.06.
    Box(root, "Wood", {0.0f, 0.0f, 0.0f}, {0.8f, 0.12f, 1.6f}, {0.6f, 0.42f, 0.25f, 1});
}

void Edge(tf::SceneObject& root) {
    // A post either side of the planks, tall enough to tie the hand ropes to.
    for (const float z : {-0.85f, 0.85f}) {
        // From y -0.5 to 1.4: the post starts below the planks, and the cap at 1.38 overlaps its
        // top.
        Box(root, "Post", {0.0f, 0.45f, z}, {0.2f, 1.9f, 0.2f}, {0.4f, 0.28f, 0.15f, 1});
        Box(root, "Cap", {0.0f, 1.42f, z}, {0.26f, 0.08f, 0.26f}, {0.3f, 0.2f, 0.1f, 1});
    }
}

} // namespace

std::shared_ptr<const ArtLibrary> RegisterRaceTemplates(tf::Resources& resources) {
    auto art = std::make_shared<const ArtLibrary>(ArtLibrary::Load(resources));
    RegisterRaceTemplates(resources, art);
    return art;
}

void RegisterRaceTemplates(tf::Resources& resources, std::shared_ptr<const ArtLibrary> art) {
    resources.RegisterTemplate("GameItem/StartPoint", StartPoint);
    resources.RegisterTemplate("GameItem/FinishPoint", FinishPoint);
    resources.RegisterTemplate("GameItem/CheckPoint", CheckPointItem);
    resources.RegisterTemplate("GameItem/Looping", LoopingItem);
    resources.RegisterTemplate("GameItem/Sign", Sign);
    resources.RegisterTemplate("GameItem/Rock", Rock);
    resources.RegisterTemplate("GameItem/Fence", Fence);
    resources.RegisterTemplate("GameItem/Bridge/Plank", Plank);
    resources.RegisterTemplate("GameItem/Bridge/Edge", Edge);
    RegisterBikeTemplates(resources, art);
    // The move must stay in the last use of `art`; the bike templates above still need the
    // pointer.
    RegisterItemTemplates(resources, std::move(art));
}

std::span<const std::string> RaceBikeTemplates() {
    return BikeTemplatePaths();
}

} // namespace Pellam
