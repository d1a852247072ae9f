/*
 * Thins a mesh by snapping its vertices to a grid. The first pass gives each vertex a cluster
 * number and sums positions per cluster; the second walks the triangles, skips collapsed and
 * repeated ones, and creates output vertices on demand at the cluster means. Those means need the
 * final sums and counts, so clustering must finish before any triangle is emitted.
 */
#include "render/MeshSimplify.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace tf {

namespace {

std::uint64_t CellKey(glm::vec3 p, float cell) {
    // Flooring keeps -0.2 and 0.2 in different cells: with cell 0.5 they become -1 and 0, and the
    // mask stores -1 as 0x1fffff.
    const glm::ivec3 c(glm::floor(p / cell));
    auto part = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1fffffu); };
    return part(c.x) | part(c.y) << 21 | part(c.z) << 42;
}

/// The triangle's clusters turned so the smallest comes first, winding kept.
struct TriangleKeyHash {
    std::size_t operator()(const std::array<std::uint32_t, 3>& t) const {
        return (static_cast<std::size_t>(t[0]) * 73856093u) ^ (static_cast<std::size_t>(t[1]) * 19349663u) ^
               (static_cast<std::size_t>(t[2]) * 83492791u);
    }
};

// Only the starting corner changes: (5, 2, 9) gives (2, 9, 5), while the reversed (9, 2, 5) gives
// (2, 5, 9), so opposite faces stay distinct.
std::array<std::uint32_t, 3> Canonical(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (b < a && b < c) return {b, c, a};
    if (c < a && c < b) return {c, a, b};
    return {a, b, c};
}

} // namespace

Mesh SimplifiedMesh(const Mesh& mesh, float cell) {
    if (cell <= 0.0f || !mesh.IsValid()) return mesh;
    std::unordered_map<std::uint64_t, std::uint32_t> clusterOf;
    std::vector<std::uint32_t> cluster(mesh.positions.size());
    std::vector<glm::dvec3> sums;
    std::vector<std::uint32_t> counts;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto [at, added] =
            clusterOf.try_emplace(CellKey(mesh.positions[i], cell), static_cast<std::uint32_t>(sums.size()));
        if (added) {
            sums.emplace_back(0.0);
            counts.push_back(0);
        }
        cluster[i] = at->second;
        sums[at->second] += glm::dvec3(mesh.positions[i]);
        ++counts[at->second];
    }

    Mesh out;
    std::vector<std::uint32_t> remap(mesh.positions.size(), UINT32_MAX);
    std::unordered_set<std::array<std::uint32_t, 3>, TriangleKeyHash> seen;
    // Output vertices are shared per source index, not per cluster, so two from one cell get the
    // same position but keep separate attributes. Calling this after the filters leaves unused
    // vertices out.
    auto corner = [&](std::uint32_t i) {
        if (remap[i] != UINT32_MAX) return remap[i];
        remap[i] = static_cast<std::uint32_t>(out.positions.size());
        out.positions.push_back(glm::vec3(sums[cluster[i]] / static_cast<double>(counts[cluster[i]])));
        if (!mesh.normals.empty()) out.normals.push_back(mesh.normals[i]);
        if (!mesh.uvs.empty()) out.uvs.push_back(mesh.uvs[i]);
        if (!mesh.colors.empty()) out.colors.push_back(mesh.colors[i]);
        return remap[i];
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const std::uint32_t ca = cluster[a], cb = cluster[b], cc = cluster[c];
        if (ca == cb || cb == cc || ca == cc) continue;
        if (!seen.insert(Canonical(ca, cb, cc)).second) continue;
        out.indices.insert(out.indices.end(), {corner(a), corner(b), corner(c)});
    }
    out.MarkChanged();
    return out;
}

} // namespace tf
