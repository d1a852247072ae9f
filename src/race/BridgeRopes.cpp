/*
 * Builds a bridge's ropes as flat strips in one mesh that is edited in place. Bind has to come
 * first, since it creates the mesh and gives it to the renderer. After that LateUpdate gathers the
 * plank positions each frame and calls Rebuild when they differ from those last drawn.
 */
#include "race/BridgeRopes.h"

#include "engine/SceneObject.h"
#include "kits/track/BridgeKit.h"
#include "physics/Rigidbody2D.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"

#include <glm/geometric.hpp>

namespace Pellam {
namespace {

constexpr glm::u8vec4 kRope{92, 66, 40, 255};

/// A flat strip `thickness` wide from a to b, facing the camera, at depth z.
void Strip(tf::Mesh& mesh, glm::vec2 a, glm::vec2 b, float z, float thickness) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    // Points this close have no usable direction, and dividing by their length could give invalid
    // vertices.
    if (length < 1e-4f) return;
    // The perpendicular at half the thickness: for a strip along (2, 0) that is 0.05 thick, side
    // is (0, 0.025).
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (0.5f * thickness);
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const glm::vec2 p : {a - side, a + side, b + side, b - side}) {
        mesh.positions.emplace_back(p, z);
        mesh.normals.emplace_back(0, 0, -1);
        mesh.uvs.emplace_back(0, 0);
        mesh.colors.push_back(kRope);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

void BridgeRopes::Bind(tf::BridgeKit& bridge, glm::vec2 from, glm::vec2 to) {
    kit = &bridge;
    start = from;
    end = to;
    renderer = gameObject().GetComponent<tf::MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<tf::MeshRenderer>();
    ropes = std::make_shared<tf::Mesh>();
    // The renderer and this component share one mesh, so later rebuilds show without assigning it
    // again.
    renderer->mesh = ropes;
    tf::Material material;
    // A strip is a single layer, so with culling it would vanish when seen from behind.
    material.cull = tf::CullMode::None;
    renderer->material = material;
    drawn.clear();
}

void BridgeRopes::LateUpdate() {
    const tf::BridgeKit* bridge = kit.get();
    if (!bridge || !ropes) return;
    std::vector<glm::vec2> planks;
    planks.reserve(bridge->Planks().size());
    for (const tf::Rigidbody2D* plank : bridge->Planks())
        planks.push_back(plank->transform().position());
    // The comparison is exact, so the slightest movement rebuilds. The second test matters for a
    // bridge without planks: both lists are then empty from the start and the ropes would never be
    // built.
    if (planks == drawn && !ropes->positions.empty()) return; // asleep: the mesh shown still fits
    Rebuild(planks);
    drawn = std::move(planks);
}

// For n planks each side gets n + 1 rope pieces and n hangers, so 10 planks make 42 strips and 168
// vertices, less any piece too short to draw.
void BridgeRopes::Rebuild(const std::vector<glm::vec2>& planks) {
    tf::Mesh& mesh = *ropes;
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    // The bridge object's position is the world origin of these points only through the transform.
    const glm::mat4 toLocal = transform().WorldToLocal();
    auto local = [&](glm::vec2 p) { return glm::vec2(toLocal * glm::vec4(p, 0.0f, 1.0f)); };
    for (const float z : {-kSide, kSide}) {
        // Heights are added in world space before converting, so ropes stay above the planks even
        // if this object is rotated. A bridge end at y = 2 ties its rope at 3.35, and a plank at y
        // = 2 carries it at 2.9.
        glm::vec2 previous = local(start + glm::vec2(0, kPostTop));
        for (const glm::vec2 plank : planks) {
            const glm::vec2 top = local(plank + glm::vec2(0, kHeight));
            Strip(mesh, previous, top, z, kThickness);
            // Hangers are thinner than the rope, 0.03 against 0.05.
            Strip(mesh, top, local(plank), z, kThickness * 0.6f);
            previous = top;
        }
        Strip(mesh, previous, local(end + glm::vec2(0, kPostTop)), z, kThickness);
    }
    // The mesh object stays the same while its arrays change, so the change is flagged once they
    // are all filled.
    mesh.MarkChanged();
}

} // namespace Pellam
