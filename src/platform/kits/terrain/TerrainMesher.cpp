/*
 * Builds the terrain mesh in two passes over the same rings: first the triangulated front face,
 * then a strip of quads along each ring. Both passes append to one MeshData, and each part is
 * closed before the next begins, so the order of the calls decides the part numbers. Edge normals
 * rely on the winding of the rings: solid ground lies to the left of each edge.
 */
#include "kits/terrain/TerrainMesher.h"

#include "kits/geometry/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace tf {
namespace {

void AddFrontFace(std::span<const Polygon2D> rings, const TerrainMeshSettings& settings, MeshData& mesh) {
    const Triangles2D front = TriangulateRings(rings, settings.sliceWidth);
    // The triangulator's indices count from its own first vertex, so they are shifted by the
    // vertices already in the mesh.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (glm::vec2 p : front.vertices)
        mesh.AddVertex({p, 0.0f}, {0, 0, -1}, p * settings.uvScale, {1, 1, 1, 0});
    for (std::uint32_t index : front.indices)
        mesh.indices.push_back(base + index);
    mesh.EndPart();
}

// On a counter-clockwise ring a bottom edge from (0, 0) to (10, 0) gives (0, -1), pointing down
// and out. A zero-length edge gets straight up rather than a division by zero.
glm::vec2 EdgeNormal(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 e = b - a;
    const float length = glm::length(e);
    return length > 0 ? glm::vec2(e.y, -e.x) / length : glm::vec2(0, 1); // right of the edge: outward
}

/// Normal at a corner: shared by both edges when the turn is gentle, the edge's own otherwise.
glm::vec2 CornerNormal(glm::vec2 own, glm::vec2 neighbour, float cosLimit, bool smooth) {
    // A larger dot product means a gentler turn. At 50 degrees the limit is about 0.64, so a
    // square corner, with dot 0, keeps its hard edge.
    if (!smooth || glm::dot(own, neighbour) < cosLimit) return own;
    const glm::vec2 sum = own + neighbour;
    // Nearly opposite normals cancel out and have no direction to normalize.
    return glm::length(sum) > 1e-6f ? glm::normalize(sum) : own;
}

void AddEdgeStrip(const Polygon2D& ring, const TerrainMeshSettings& settings, MeshData& mesh) {
    const std::size_t n = ring.size();
    std::vector<glm::vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i)
        normals[i] = EdgeNormal(ring[i], ring[(i + 1) % n]);
    const float cosLimit = std::cos(glm::radians(settings.smoothAngle));
    float u = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = ring[i], b = ring[(i + 1) % n];
        const glm::vec2 na =
            CornerNormal(normals[i], normals[(i + n - 1) % n], cosLimit, settings.smoothEdges);
        const glm::vec2 nb = CornerNormal(normals[i], normals[(i + 1) % n], cosLimit, settings.smoothEdges);
        const float u2 = u + glm::distance(a, b) * settings.uvScale;
        const auto up = [](glm::vec2 normal) { return glm::vec4(1, 1, 1, std::clamp(normal.y, 0.0f, 1.0f)); };
        // Each edge gets four vertices of its own, so neighbouring edges can differ in normal at a
        // shared corner. The u value runs on from edge to edge: at uvScale 0.25 a 20 m edge
        // advances it by 5.
        const std::uint32_t a0 = mesh.AddVertex({a, 0}, {na, 0}, {u, 0}, up(na));
        const std::uint32_t b0 = mesh.AddVertex({b, 0}, {nb, 0}, {u2, 0}, up(nb));
        const std::uint32_t a1 = mesh.AddVertex({a, settings.depth}, {na, 0}, {u, 1}, up(na));
        const std::uint32_t b1 = mesh.AddVertex({b, settings.depth}, {nb, 0}, {u2, 1}, up(nb));
        // Front faces outward, wound like the front face (see MeshData).
        mesh.AddTriangle(a0, a1, b1);
        mesh.AddTriangle(a0, b1, b0);
        u = u2;
    }
}

} // namespace

void BuildTerrainMesh(std::span<const Polygon2D> rings, const TerrainMeshSettings& settings, MeshData& mesh) {
    mesh.Clear();
    AddFrontFace(rings, settings, mesh);
    for (const Polygon2D& ring : rings)
        AddEdgeStrip(ring, settings, mesh);
    // Closed once after all rings, so outer rings and holes share the one strip part.
    mesh.EndPart();
    ++mesh.version;
}

} // namespace tf
