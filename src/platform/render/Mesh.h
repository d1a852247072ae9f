#pragma once
// Mesh: triangle data on the CPU. The renderer uploads it on first draw and again whenever
// `version` changed, and frees the GPU copy once the last shared_ptr to the mesh is gone.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace tf {

/// Front faces are clockwise seen from the front (x right, y up, z away from the viewer), so a
/// camera at negative z looking along +z sees a quad whose corners go left-bottom, left-top,
/// right-top. `normals`, `uvs` and `colors` are either empty or one per position; empty colours
/// mean white, empty normals mean facing the viewer. Call MarkChanged() after editing.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::u8vec4> colors;
    std::vector<std::uint32_t> indices;
    std::uint32_t version = 0;

    void MarkChanged() { ++version; }
    void Clear();
    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// Every index names a position and the attribute arrays are empty or full.
    bool IsValid() const;
    /// Smooth normals from the triangles (area weighted), following the winding above.
    void RecalculateNormals();
    /// Axis-aligned bounds of the positions; both zero when empty.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    /// A cube of edge `size` around the origin, flat normals, uvs 0..1 per face.
    static Mesh Cube(float size = 1.0f);
    /// A quad in the xy plane facing -z (towards a default camera), `size` wide and high, uvs 0..1.
    static Mesh Quad(glm::vec2 size = {1, 1}, glm::vec2 pivot = {0.5f, 0.5f});
};

} // namespace tf
