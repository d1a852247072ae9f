/*
 * Checks how ChunksOf splits a mesh into index ranges by whether its triangles are flat or smooth
 * shaded. A table of cases builds meshes from stretches of triangles, cuts them into chunks and
 * compares the shading that comes back. Neighbouring chunks of the same shading are added up
 * first, because a long stretch may also be cut for size. The ranges must join up over the whole
 * index list.
 */
#include "render/GlCache.h"

#include <gtest/gtest.h>

namespace tf::gl {
namespace {

/// `count` triangles appended to `mesh`; flat ones have one normal, smooth ones three different.
void AddTriangles(Mesh& mesh, int count, bool flat) {
    // Triangles share no vertices, so the normals of one cannot change the shading of the next.
    // Taking x from the vertex count sets them apart, at 0, 3, 6 and so on, with a width of 1.
    for (int i = 0; i < count; ++i) {
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        const float x = static_cast<float>(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(), {{x, 0, 0}, {x, 1, 0}, {x + 1, 1, 0}});
        if (flat)
            mesh.normals.insert(mesh.normals.end(), 3, {0, 0, -1});
        else
            mesh.normals.insert(mesh.normals.end(), {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
}

struct Stretch {
    int triangles;
    bool flat;
};

/// The chunks' triangle counts and shading, neighbours of the same shading added up.
std::vector<Stretch> Shading(const std::vector<MeshChunk>& chunks) {
    std::vector<Stretch> out;
    for (const MeshChunk& c : chunks) {
        EXPECT_LE(static_cast<std::size_t>(c.indexCount / 3), kChunkTriangles);
        if (!out.empty() && out.back().flat == c.flatNormals)
            out.back().triangles += c.indexCount / 3;
        else
            out.push_back({c.indexCount / 3, c.flatNormals});
    }
    return out;
}

TEST(MeshChunks, FlatStretchesAreCutFromSmoothOnesUnlessTooShortToPayForADraw) {
    // Derived from the threshold so that the cases follow when it is tuned. Ten times the run
    // earns chunks of its own; half of it is absorbed by its neighbours, giving 50 + shortFlat +
    // 50 smooth triangles.
    const int longFlat = static_cast<int>(kMinShadingRun) * 10,
              shortFlat = static_cast<int>(kMinShadingRun) / 2;
    struct Case {
        const char* what;
        std::vector<Stretch> built, chunked;
    };
    const Case cases[] = {
        {"a flat face then a smooth edge", {{longFlat, true}, {50, false}}, {{longFlat, true}, {50, false}}},
        {"a few flat triangles in a smooth mesh",
         {{50, false}, {shortFlat, true}, {50, false}},
         {{100 + shortFlat, false}}},
        {"a small mesh all flat", {{3, true}}, {{3, true}}},
        {"a smooth mesh", {{600, false}}, {{600, false}}},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        for (const Stretch& s : c.built)
            AddTriangles(mesh, s.triangles, s.flat);
        const std::vector<MeshChunk> chunks = ChunksOf(mesh);
        const std::vector<Stretch> got = Shading(chunks);
        ASSERT_EQ(got.size(), c.chunked.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].triangles, c.chunked[i].triangles) << c.what;
            EXPECT_EQ(got[i].flat, c.chunked[i].flat) << c.what;
        }
        // Every chunk must start where the one before ended, and the final sum must equal the
        // index count, so a gap, an overlap or a lost tail fails.
        GLsizei next = 0;
        for (const MeshChunk& chunk : chunks) {
            EXPECT_EQ(chunk.firstIndex, next) << c.what << ": chunks cover every triangle in order";
            next += chunk.indexCount;
        }
        EXPECT_EQ(static_cast<std::size_t>(next), mesh.indices.size()) << c.what;
    }
}

} // namespace
} // namespace tf::gl
