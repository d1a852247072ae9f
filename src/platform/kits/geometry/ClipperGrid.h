#pragma once
/// ClipperGrid (internal): conversion between metres and Clipper's integer grid of 0.1 mm.
/// Points go in turned a quarter turn counter-clockwise: Clipper sweeps its scanline along y, and a
/// level is long in x and low in y, so unturned every scanbeam would carry the edges of the whole
/// level; turned, it carries the few edges above one another at one x. A rotation keeps windings.

#include "kits/geometry/Polygon2D.h"

#include <cmath>
#include <polyclipping/clipper.hpp>

namespace tf {

inline constexpr double kClipperScale = 10000.0;

inline ClipperLib::Path ToClipper(const Polygon2D& ring) {
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (glm::vec2 p : ring)
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(-p.y * kClipperScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)));
    return path;
}

inline Polygon2D FromClipper(const ClipperLib::Path& path) {
    Polygon2D ring;
    ring.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path)
        ring.emplace_back(static_cast<float>(p.Y / kClipperScale), static_cast<float>(-p.X / kClipperScale));
    return ring;
}

} // namespace tf
