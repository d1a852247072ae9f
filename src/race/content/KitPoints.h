#pragma once
/// A level file's spline point as the terrain kit takes it (the two enumerations share values).

#include "kits/geometry/BezierSpline.h"
#include "race/content/TerrainLevelData.h"

namespace Pellam {

inline tf::BezierPoint ToKitPoint(const SplinePoint& p) {
    tf::BezierPoint point;
    point.position = p.Position;
    point.handleType = static_cast<tf::HandleType>(static_cast<int>(p.HandleType));
    point.handle1 = p.Handle1Pos;
    point.handle2 = p.Handle2Pos;
    return point;
}

} // namespace Pellam
