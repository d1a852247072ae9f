#pragma once
/// EarClipper: triangulates one simple polygon with holes by ear clipping (O(n²) per polygon, so
/// callers keep polygons small; see Triangulator). Holes are bridged into the outer ring first.
/// Any winding is accepted. Degenerate input (touching holes, collinear runs) still terminates and
/// covers the polygon, possibly with sliver triangles.

#include "kits/geometry/Polygon2D.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

namespace tf {

struct Triangles2D {
    std::vector<glm::vec2> vertices;
    std::vector<std::uint32_t> indices; ///< counter-clockwise triples
};

/// Appends the triangles of `outer` minus `holes` to `out`.
void EarClip(const Polygon2D& outer, std::span<const Polygon2D> holes, Triangles2D& out);

} // namespace tf
