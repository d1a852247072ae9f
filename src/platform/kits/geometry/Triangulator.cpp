/*
 * Intersects the rings with a row of vertical strips in one Clipper run, then ear-clips the
 * resulting pieces one by one. Clipper returns a tree, which tells outer rings from holes.
 * ClipTree walks it and appends each piece's triangles to one shared output.
 */
#include "kits/geometry/Triangulator.h"

#include "kits/geometry/ClipperGrid.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <polyclipping/clipper.hpp>

namespace tf {
namespace {

void ClipTree(const ClipperLib::PolyNode& node, Triangles2D& out) {
    for (const ClipperLib::PolyNode* child : node.Childs) {
        // Children of the root are outer rings; theirs are holes, whose children are islands again.
        std::vector<Polygon2D> holes;
        for (const ClipperLib::PolyNode* hole : child->Childs)
            holes.push_back(FromClipper(hole->Contour));
        EarClip(FromClipper(child->Contour), holes, out);
        for (const ClipperLib::PolyNode* hole : child->Childs)
            ClipTree(*hole, out);
    }
}

} // namespace

Triangles2D TriangulateRings(std::span<const Polygon2D> rings, float sliceWidth) {
    Triangles2D out;
    glm::vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    ClipperLib::Paths subject;
    for (const Polygon2D& ring : rings) {
        subject.push_back(ToClipper(ring));
        for (glm::vec2 p : ring) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    // With no rings the bounds are still infinite, so no slice count could be worked out.
    if (subject.empty()) return out;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    // The fallback width exceeds the whole extent, so exactly one slice results.
    const float width = sliceWidth > 0 ? sliceWidth : (high.x - low.x) + 2.0f;
    const int slices = std::max(1, static_cast<int>(std::ceil((high.x - low.x) / width)));
    ClipperLib::Paths cuts;
    for (int i = 0; i < slices; ++i) {
        // The first and last strips reach 1 m past the bounds. With an extent of 13 and a width of
        // 6 there are three: -1 to 6, 6 to 12 and 12 to 14, measured from low.x.
        const float x0 = i == 0 ? low.x - 1.0f : low.x + static_cast<float>(i) * width;
        const float x1 = i == slices - 1 ? high.x + 1.0f : low.x + static_cast<float>(i + 1) * width;
        cuts.push_back(
            ToClipper({{x0, low.y - 1.0f}, {x1, low.y - 1.0f}, {x1, high.y + 1.0f}, {x0, high.y + 1.0f}}));
    }
    clipper.AddPaths(cuts, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipTree(tree, out);
    return out;
}

} // namespace tf
