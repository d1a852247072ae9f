#pragma once
/// Boolean combination of closed terrain shapes (Clipper on a 0.1 mm integer grid).

#include "kits/geometry/Polygon2D.h"

#include <span>
#include <vector>

namespace tf {

enum class BooleanOp { Add = 0, Subtract = 1 };

struct ShapeOutline {
    Polygon2D ring; ///< either winding; made counter-clockwise before combining
    BooleanOp op = BooleanOp::Add;
};

/// Combines the shapes in list order: an Add unites with everything before it, a Subtract cuts it
/// away. Returns outer boundaries counter-clockwise and holes clockwise, each cleaned so that no
/// edge is shorter than `minEdge`; slivers that vanish under cleaning are left out.
std::vector<Polygon2D> CombineShapes(std::span<const ShapeOutline> shapes, float minEdge);

} // namespace tf
