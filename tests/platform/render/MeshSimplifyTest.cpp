/*
 * Checks SimplifiedMesh, which merges corners that share a cell of the given size and drops the
 * triangles that collapse. Flat grids of known spacing make the outcome predictable: fine detail
 * shrinks, a tiny part vanishes, and a grid coarser than the cells keeps its triangles.
 * Attributes, winding and outline are compared with the source mesh.
 */
#include "render/MeshSimplify.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// A square of `size` in the xy plane facing -z, split into `n` x `n` quads, each corner coloured by
/// its row, at `origin`.
void AddGrid(Mesh& mesh, int n, float size, glm::vec3 origin = {}) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            mesh.positions.push_back(origin + glm::vec3(x, y, 0) * (size / n));
            mesh.normals.emplace_back(0, 0, -1);
            // Red is a multiple of 5, so a blend of two rows such as 5 and 10 would show as 7. It
            // reaches 200 for 40 rows; n above 51 would overflow the byte.
            mesh.colors.emplace_back(static_cast<std::uint8_t>(y * 5), 0, 0, 255);
        }
    // A row holds n + 1 corners: for n = 2, corner (1, 2) is 2 * 3 + 1 = 7 past the base.
    const auto at = [&](int x, int y) { return base + static_cast<std::uint32_t>(y * (n + 1) + x); };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            mesh.indices.insert(mesh.indices.end(), {at(x, y), at(x, y + 1), at(x + 1, y + 1), at(x, y),
                                                     at(x + 1, y + 1), at(x + 1, y)});
}

/// The z of the cross product of the triangle's edges: its winding seen from -z.
float Winding(const Mesh& mesh, std::size_t t) {
    const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                    c = mesh.positions[mesh.indices[t + 2]];
    return glm::cross(b - a, c - a).z;
}

TEST(MeshSimplify, MergesFineDetailKeepsShapeWindingAndCornersAndDropsPartsSmallerThanACell) {
    Mesh mesh;
    AddGrid(mesh, 40, 1.0f);                        // 3200 triangles, 2.5 cm apart
    AddGrid(mesh, 4, 0.02f, {0.51f, 0.51f, -0.5f}); // a part well inside one 10 cm cell
    const Mesh simple = SimplifiedMesh(mesh, 0.1f);
    ASSERT_TRUE(simple.IsValid());
    // The source has 3200 + 32 triangles, so fewer than 323 may remain.
    EXPECT_LT(simple.TriangleCount(), mesh.TriangleCount() / 10);
    EXPECT_GT(simple.TriangleCount(), 0u);
    for (const glm::vec3& p : simple.positions)
        EXPECT_GT(p.z, -0.25f) << "the small part is gone";
    EXPECT_NEAR(simple.BoundsMin().x, 0.0f, 0.05f) << "the outline stays within half a cell";
    EXPECT_NEAR(simple.BoundsMax().y, 1.0f, 0.05f);
    // Triangle 0 runs (0, 0), (0, 1), (1, 1) in grid steps, which gives a negative z. The product
    // below is positive only for matching signs, so a triangle squashed to z = 0 fails as well.
    const float original = Winding(mesh, 0);
    for (std::size_t t = 0; t + 2 < simple.indices.size(); t += 3)
        EXPECT_GT(Winding(simple, t) * original, 0.0f) << "triangle " << t / 3 << " turned over";
    ASSERT_EQ(simple.normals.size(), simple.positions.size());
    ASSERT_EQ(simple.colors.size(), simple.positions.size());
    EXPECT_TRUE(simple.uvs.empty()) << "no attribute is made up";
    for (std::size_t i = 0; i < simple.positions.size(); ++i) {
        EXPECT_EQ(simple.normals[i], glm::vec3(0, 0, -1));
        EXPECT_EQ(simple.colors[i].r % 5, 0) << "each corner keeps a colour of its own";
    }
    EXPECT_EQ(SimplifiedMesh(mesh, 0.1f).positions, simple.positions) << "the same mesh, the same result";
}

TEST(MeshSimplify, CoarseCellsOnlyDropTrianglesAndNoCellOrABrokenMeshCopies) {
    Mesh mesh;
    AddGrid(mesh, 2, 1.0f);
    // Corners are 0.5 apart, far more than a cell, so all 8 triangles stay.
    const Mesh coarse = SimplifiedMesh(mesh, 0.01f);
    EXPECT_EQ(coarse.TriangleCount(), mesh.TriangleCount()) << "nothing shares a cell";
    EXPECT_EQ(coarse.BoundsMax(), mesh.BoundsMax());
    EXPECT_EQ(SimplifiedMesh(mesh, 10.0f).TriangleCount(), 0u) << "all in one cell";
    EXPECT_EQ(SimplifiedMesh(mesh, 0.0f).indices, mesh.indices);
    Mesh broken = mesh;
    // A 25th index is both out of range and a partial triangle; such a mesh must come back
    // unchanged.
    broken.indices.push_back(999);
    EXPECT_EQ(SimplifiedMesh(broken, 0.1f).indices, broken.indices);
}

} // namespace
} // namespace tf
