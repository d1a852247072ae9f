/*
 * Measures generated meshes by their triangles alone, without knowing how they were built. The
 * topological checks first weld equal positions to shared ids, because flat-shaded meshes repeat a
 * corner for each face and their raw indices would show no common edges. Volumes then group
 * triangles by connected ids, while normals, silhouettes and rays work directly on the stored
 * positions. No function changes its mesh, so they can be called in any order.
 */
#include "MeshChecks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace Pellam::test {
namespace {

using Key = std::tuple<long, long, long>;

// Rounds to a grid of 0.00001 so that tiny float differences vanish: 0.123456 becomes 12346, and
// so does 0.123459.
Key Weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5)};
}

// Gives each vertex the id of its welded position. A new position takes the current map size as
// its id and a known one keeps its first, so ids run from 0 without gaps and can index arrays.
std::vector<int> WeldedIds(const tf::Mesh& mesh) {
    std::map<Key, int> ids;
    std::vector<int> out;
    for (const glm::vec3& p : mesh.positions)
        out.push_back(ids.emplace(Weld(p), static_cast<int>(ids.size())).first->second);
    return out;
}

// Root lookup of a union-find. Each step also points the node at its grandparent, which shortens
// the path for later lookups.
int Find(std::vector<int>& parent, int i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

} // namespace

int OpenEdges(const tf::Mesh& mesh) {
    const std::vector<int> id = WeldedIds(mesh);
    std::map<std::pair<int, int>, int> uses;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            int a = id[mesh.indices[t + k]], b = id[mesh.indices[t + (k + 1) % 3]];
            // Neighbouring triangles run along a shared edge in opposite directions; ordering the
            // ends makes both count under one key.
            if (a > b) std::swap(a, b);
            ++uses[{a, b}];
        }
    // Even rather than exactly two, so that solids touching along an edge, with four triangles
    // there, still count as closed.
    return static_cast<int>(
        std::count_if(uses.begin(), uses.end(), [](const auto& e) { return e.second % 2 != 0; }));
}

std::vector<double> PieceVolumes(const tf::Mesh& mesh) {
    const std::vector<int> id = WeldedIds(mesh);
    // Ids have no gaps, so the highest plus one is their number; an empty mesh has no maximum to
    // read.
    const int count = id.empty() ? 0 : *std::max_element(id.begin(), id.end()) + 1;
    std::vector<int> parent(static_cast<std::size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (int k = 1; k < 3; ++k)
            parent[Find(parent, id[mesh.indices[t]])] = Find(parent, id[mesh.indices[t + k]]);
    std::map<int, double> volume;
    // Needs a second pass: roots are final only once every triangle has been joined. Pieces that
    // touch at even one welded corner count as one.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::dvec3 a(mesh.positions[mesh.indices[t]]), b(mesh.positions[mesh.indices[t + 1]]),
            c(mesh.positions[mesh.indices[t + 2]]);
        // Signed volume of the tetrahedron from the origin to the triangle. For a closed piece the
        // parts outside cancel, so the origin need not lie inside; inward winding makes the sum
        // negative.
        volume[Find(parent, id[mesh.indices[t]])] += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    std::vector<double> out;
    for (const auto& [piece, v] : volume)
        out.push_back(v);
    return out;
}

bool NormalsMatchWinding(const tf::Mesh& mesh) {
    if (mesh.normals.size() != mesh.positions.size()) return false;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                        c = mesh.positions[mesh.indices[t + 2]];
        const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 n = mesh.normals[mesh.indices[t + k]];
            // A dot product of 0.999 allows about 2.6 degrees, so this accepts flat shading and
            // refuses normals smoothed across facets.
            if (std::abs(glm::length(n) - 1.0f) > 1e-4f || glm::dot(n, face) < 0.999f) return false;
        }
    }
    return true;
}

std::vector<bool> Silhouette(const std::vector<const tf::Mesh*>& meshes,
                             const std::vector<glm::vec3>& offsets, glm::vec2 low, glm::vec2 high,
                             glm::ivec2 cells) {
    std::vector<bool> covered(static_cast<std::size_t>(cells.x * cells.y), false);
    // For example, a 2.4 by 1.5 area in 96 by 60 cells gives cells of 0.025 by 0.025.
    const glm::vec2 cell = (high - low) / glm::vec2(cells);
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        const tf::Mesh& mesh = *meshes[m];
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            glm::vec2 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = glm::vec2(mesh.positions[mesh.indices[t + k]] + offsets[m]);
            // Limits the work to the triangle's bounding box, clamped to the grid so that no index
            // falls outside the array.
            const glm::ivec2 from =
                glm::max(glm::ivec2((glm::min(p[0], glm::min(p[1], p[2])) - low) / cell), 0);
            const glm::ivec2 to =
                glm::min(glm::ivec2((glm::max(p[0], glm::max(p[1], p[2])) - low) / cell), cells - 1);
            for (int y = from.y; y <= to.y; ++y)
                for (int x = from.x; x <= to.x; ++x) {
                    const glm::vec2 q = low + (glm::vec2(x, y) + 0.5f) * cell;
                    float s[3];
                    for (int k = 0; k < 3; ++k) {
                        const glm::vec2 e = p[(k + 1) % 3] - p[k], w = q - p[k];
                        s[k] = e.x * w.y - e.y * w.x;
                    }
                    // A cell counts when its centre is on the same side of all three edges. Either
                    // sign will do, as triangles facing away cover the outline too.
                    if ((s[0] >= 0 && s[1] >= 0 && s[2] >= 0) || (s[0] <= 0 && s[1] <= 0 && s[2] <= 0))
                        covered[static_cast<std::size_t>(y * cells.x + x)] = true;
                }
        }
    }
    return covered;
}

float FarthestHit(const tf::Mesh& mesh, glm::vec3 origin, glm::vec3 direction) {
    float farthest = -1;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                        c = mesh.positions[mesh.indices[t + 2]];
        const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(direction, e2);
        const float det = glm::dot(e1, p);
        // The ray runs parallel to the triangle's plane, and dividing by this value would blow up.
        if (std::abs(det) < 1e-12f) continue;
        const glm::vec3 s = origin - a;
        const float u = glm::dot(s, p) / det;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(direction, q) / det;
        const float hit = glm::dot(e2, q) / det;
        // The determinant's sign is not tested, so back faces count as hits; triangles behind the
        // origin do not.
        if (u >= 0 && v >= 0 && u + v <= 1 && hit > 0) farthest = std::max(farthest, hit);
    }
    return farthest;
}

float MaxRadius(const tf::Mesh& mesh) {
    float r = 0;
    for (const glm::vec3& p : mesh.positions)
        r = std::max(r, glm::length(glm::vec2(p)));
    return r;
}

} // namespace Pellam::test
