/*
 * Tests point lists against Box2D's limits before any shape is built, returning a reason for the
 * first failure or an empty string. Chains are judged edge by edge; polygons are first thinned to
 * distinct points, then measured by the area of their hull.
 */
#include "physics/ShapeCheck.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <vector>

namespace tf {
namespace {

// Positive when o, a, b turn left, zero when they are collinear.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Area of the convex hull (monotone chain), the quantity Box2D's centroid assert guards.
float HullArea(std::vector<glm::vec2> p) {
    std::sort(p.begin(), p.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // Walks back from the second-last point to close the upper side; `lower` stops it from popping
    // the finished lower side. The input must not be empty, or size() - 1 would wrap.
    for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // The hull ends on its first point again, so the sum closes by itself: a unit square adds up
    // to 2 and gives 1.
    float area = 0;
    for (std::size_t i = 0; i + 1 < k; ++i)
        area += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
    return 0.5f * area;
}

} // namespace

std::string CheckChain(std::span<const glm::vec2> points, bool loop) {
    const std::size_t minimum = loop ? 3 : 2;
    if (points.size() < minimum)
        return fmt::format("a {} needs {} points, got {}", loop ? "loop" : "chain", minimum, points.size());
    // Four points make four edges in a loop but three in an open chain; the modulo below matters
    // only for the closing edge.
    const std::size_t edges = loop ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const float length = glm::distance(points[i], points[(i + 1) % points.size()]);
        if (!(length >= kMinChainEdge)) // also catches NaN
            return fmt::format("edge {} is {:.4f} m long, shorter than {} m", i, length, kMinChainEdge);
    }
    return {};
}

std::string CheckPolygon(std::span<const glm::vec2> points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices)
        return fmt::format("a polygon needs 3..{} points, got {}", b2_maxPolygonVertices, points.size());
    // Box2D welds points closer than half the linear slop and asserts when fewer than three remain.
    std::vector<glm::vec2> unique;
    for (glm::vec2 p : points) {
        // Must precede the distance test, where NaN compares false and would pass as a distinct
        // point.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "a polygon point is not a finite number";
        const bool welded = std::any_of(unique.begin(), unique.end(), [&](glm::vec2 q) {
            return glm::distance(p, q) < 0.5f * b2_linearSlop;
        });
        // Only kept points are compared: with a 5 mm slop, points at 0, 2 and 4 mm keep the first
        // and last.
        if (!welded) unique.push_back(p);
    }
    if (unique.size() < 3) return "the polygon has fewer than 3 distinct points";
    if (HullArea(unique) < 1e-5f) return "the polygon has no area (its points are collinear)";
    return {};
}

} // namespace tf
