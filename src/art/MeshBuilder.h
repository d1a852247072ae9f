#pragma once
/// MeshBuilder: low-poly solids from primitives, flat shaded (every triangle has its own three
/// vertices and the normal of its face) with one vertex colour per primitive. Each primitive is
/// closed and wound outward, in the renderer's convention (normal = cross(b - a, c - a)); a
/// transform that mirrors (negative determinant) is handled by flipping the winding.

#include "render/Mesh.h"

#include <glm/glm.hpp>
#include <span>

namespace Pellam {

using Rgba = glm::vec4; ///< linear 0..1 colour of a primitive

class MeshBuilder {
public:
    /// A box of edge lengths `size` centred on the origin of `xf`.
    void AddBox(const glm::mat4& xf, glm::vec3 size, Rgba colour);
    /// A convex outline in the xy plane extruded over z in [-depth/2, depth/2]; either winding.
    void AddPrism(const glm::mat4& xf, std::span<const glm::vec2> outline, float depth, Rgba colour);
    /// A solid of revolution about the local +y axis. `profile` holds (radius, height) pairs from
    /// the bottom up (radius 0 closes a pole); a profile whose last point equals its first is a
    /// closed loop (a torus).
    void AddLathe(const glm::mat4& xf, std::span<const glm::vec2> profile, int sides, Rgba colour);
    /// A ring in the local xy plane around the z axis: `major` to the tube's centre, `minor` tube radius.
    void AddTorus(const glm::mat4& xf, float major, float minor, int sides, int rings, Rgba colour);
    /// A sphere of radius 1 in `xf` (scale `xf` for ellipsoids), `rings` bands from pole to pole.
    void AddSphere(const glm::mat4& xf, int sides, int rings, Rgba colour);

    /// Round solids between two points; `endRadius` < 0 means the same as `radius`.
    void AddCylinder(glm::vec3 from, glm::vec3 to, float radius, float endRadius, int sides, Rgba colour,
                     const glm::mat4& xf = glm::mat4(1.0f));
    void AddCapsule(glm::vec3 from, glm::vec3 to, float radius, int sides, Rgba colour,
                    const glm::mat4& xf = glm::mat4(1.0f));
    /// Base centred on `from`, apex at `to`.
    void AddCone(glm::vec3 from, glm::vec3 to, float radius, int sides, Rgba colour,
                 const glm::mat4& xf = glm::mat4(1.0f));

    /// One triangle in final coordinates; degenerate ones are dropped.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Rgba colour);

    bool Empty() const { return mesh.positions.empty(); }
    std::size_t TriangleCount() const { return mesh.TriangleCount(); }
    /// The mesh so far; the builder is left empty.
    tf::Mesh Take();

private:
    /// Transforms, keeps outward winding under mirroring, then adds.
    void Emit(const glm::mat4& xf, glm::vec3 a, glm::vec3 b, glm::vec3 c, Rgba colour);

    tf::Mesh mesh;
};

/// A rigid frame with its origin at `from` and its unit +y axis pointing at `to`.
glm::mat4 FrameAlong(glm::vec3 from, glm::vec3 to);

} // namespace Pellam
