/*
 * Folds the shape list into one set of rings, run by run: neighbours with the same operation are
 * united with, or cut from, the result so far. Add, Add, Subtract, Add therefore takes three
 * Clipper passes. Between passes the result stays on the integer grid; it is converted back to
 * metres and cleaned once, at the end.
 */
#include "kits/geometry/ShapeCombiner.h"

#include "kits/geometry/ClipperGrid.h"

#include <cmath>
#include <polyclipping/clipper.hpp>

namespace tf {

std::vector<Polygon2D> CombineShapes(std::span<const ShapeOutline> shapes, float minEdge) {
    ClipperLib::Paths result;
    for (std::size_t i = 0; i < shapes.size();) {
        // Neighbouring shapes with the same operation go through Clipper together.
        const BooleanOp op = shapes[i].op;
        ClipperLib::Paths batch;
        for (; i < shapes.size() && shapes[i].op == op; ++i) {
            Polygon2D ring = shapes[i].ring;
            MakeCounterClockwise(ring); // mixed windings would cancel out under the non-zero rule
            batch.push_back(ToClipper(ring));
        }
        ClipperLib::Clipper clipper;
        // For the first run the subject is still empty, so a leading Subtract leaves nothing.
        clipper.AddPaths(result, ClipperLib::ptSubject, true);
        clipper.AddPaths(batch, ClipperLib::ptClip, true);
        ClipperLib::Paths next;
        clipper.Execute(op == BooleanOp::Add ? ClipperLib::ctUnion : ClipperLib::ctDifference, next,
                        ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        result = std::move(next);
    }
    std::vector<Polygon2D> rings;
    rings.reserve(result.size());
    for (const ClipperLib::Path& path : result) {
        Polygon2D ring = FromClipper(path);
        if (CleanRing(ring, minEdge)) rings.push_back(std::move(ring));
    }
    return rings;
}

} // namespace tf
