/*
 * Merges the shown mesh renderers under one object into one mesh per distinct look.
 * BakeStaticMeshes skips hidden or empty parts, finds each remaining part's surface by its KeyOf
 * value, and lets Append add the geometry in the source's space with the material colour worked
 * into the vertices.
 */
#include "render/StaticMeshBake.h"

#include "engine/SceneObject.h"
#include "render/MeshRenderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <map>
#include <tuple>

namespace tf {

namespace {

using LookKey = std::tuple<const ImageData*, TextureWrap, bool, bool, CullMode, int>;

// Colour is absent, so parts differing only in colour share a mesh. Textures compare by address:
// equal images in separate objects stay apart.
LookKey KeyOf(const Material& material) {
    return {material.texture.get(), material.wrap, material.lit,
            material.transparent,   material.cull, material.Queue()};
}

glm::u8vec4 Tinted(glm::u8vec4 colour, glm::vec4 tint) {
    // 200 times a tint of 0.5 gives 100; 200 times 2 is held at 255 instead of overflowing the
    // byte.
    const glm::vec4 mixed = glm::clamp(glm::vec4(colour) * tint, 0.0f, 255.0f);
    return glm::u8vec4(glm::round(mixed));
}

void Append(Mesh& into, const Mesh& part, const glm::mat4& toSource, glm::vec4 tint) {
    // Taken before any vertex is added: with 24 vertices present, the part's index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(toSource));
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(toSource * glm::vec4(part.positions[i], 1.0f)));
        // Missing normals, uvs and colours get defaults, so every vertex array stays as long as
        // the positions.
        const glm::vec3 normal = part.normals.empty() ? glm::vec3(0, 0, -1) : part.normals[i];
        into.normals.push_back(glm::normalize(normalMatrix * normal));
        into.uvs.push_back(part.uvs.empty() ? glm::vec2(0.0f) : part.uvs[i]);
        into.colors.push_back(Tinted(part.colors.empty() ? glm::u8vec4(255) : part.colors[i], tint));
    }
    // A mirrored part turns its triangles inside out: wind them back so culling still holds.
    const bool mirrored = glm::determinant(glm::mat3(toSource)) < 0;
    // Indices left over after the last full triangle are dropped. A mirrored 0, 1, 2 is stored as
    // 0, 2, 1.
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        into.indices.push_back(base + part.indices[i]);
        into.indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
        into.indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
    }
}

/// Shown when `source` is: enabled, and every object from it up to `source` active by itself (the
/// model may be baked while it is built, before anything is live).
bool ShownUnder(const MeshRenderer& part, const SceneObject& source) {
    if (!part.enabled()) return false;
    // The walk stops at `source`, so an inactive object above it does not hide the part.
    for (const Transform* at = &part.transform(); at; at = at->parent()) {
        if (!at->gameObject().activeSelf()) return false;
        if (&at->gameObject() == &source) return true;
    }
    return true;
}

} // namespace

std::vector<BakedSurface> BakeStaticMeshes(const SceneObject& source) {
    // Combined with each part's LocalToWorld, this cancels out where the source stands in the
    // world.
    const glm::mat4 toSource = source.transform().WorldToLocal();
    std::map<LookKey, BakedSurface> looks;
    for (MeshRenderer* part : source.GetComponentsInChildren<MeshRenderer>(true)) {
        if (!part->mesh || part->mesh->indices.empty() || !ShownUnder(*part, source)) continue;
        BakedSurface& surface = looks[KeyOf(part->material)];
        if (!surface.mesh) {
            surface.mesh = std::make_shared<Mesh>();
            surface.material = part->material;
            // White, or the colour already in the vertices would be applied a second time.
            surface.material.color = glm::vec4(1.0f);
        }
        Append(*surface.mesh, *part->mesh, toSource * part->transform().LocalToWorld(), part->material.color);
    }
    std::vector<BakedSurface> baked;
    // The order follows the keys, which begin with a texture address, so callers cannot count on
    // it between runs.
    for (auto& [key, surface] : looks) {
        surface.mesh->MarkChanged();
        baked.push_back(std::move(surface));
    }
    return baked;
}

} // namespace tf
