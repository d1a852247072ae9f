#pragma once
/// SplineCurve: one closed terrain shape, a Bezier spline in its object's local space, and how it
/// combines with the shapes before it. The object's transform places it when the terrain outline
/// is next computed.

#include "engine/Component.h"
#include "kits/geometry/BezierSpline.h"
#include "kits/geometry/ShapeCombiner.h"

namespace tf {

class SplineCurve : public Component {
public:
    SplineCurve() { spline.closed = true; }

    BezierSpline spline;
    BooleanOp combination = BooleanOp::Add;
};

} // namespace tf
