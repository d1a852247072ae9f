#pragma once
/// Triangulator: the front face of a terrain (outer rings with their holes) as triangles. The rings
/// are cut into vertical slices with Clipper and each slice piece is ear-clipped, which keeps ear
/// clipping's O(n²) on a few dozen points at a time however long the terrain is.

#include "kits/geometry/EarClipper.h"

#include <span>

namespace tf {

/// `rings`: counter-clockwise outer boundaries and clockwise holes, as CombineShapes returns them.
/// `sliceWidth` in metres; 0 or less triangulates without slicing.
Triangles2D TriangulateRings(std::span<const Polygon2D> rings, float sliceWidth = 6.0f);

} // namespace tf
