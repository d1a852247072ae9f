#include "kits/geometry/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace tf {
namespace {

/// Distance of `p` from the line through `a` and `b` (from `a` when they coincide).
float OffLine(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length = glm::length(ab);
    if (length < 1e-9f) return glm::distance(p, a);
    return std::abs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / length;
}

/// Drops the later point of every edge shorter than `minEdge`; true when something was removed.
bool DropShortEdges(Polygon2D& ring, float minEdge) {
    bool removed = false;
    Polygon2D kept;
    kept.reserve(ring.size());
    for (glm::vec2 p : ring) {
        if (!kept.empty() && glm::distance(kept.back(), p) < minEdge) {
            removed = true;
            continue;
        }
        kept.push_back(p);
    }
    // The closing edge: drop the last point rather than the first so the start stays put.
    while (kept.size() > 1 && glm::distance(kept.back(), kept.front()) < minEdge) {
        kept.pop_back();
        removed = true;
    }
    ring = std::move(kept);
    return removed;
}

/// Drops points within `flatness` of the line through their neighbours (straight runs, and
/// zero-width spikes that double back along themselves); true when something was removed.
bool DropFlatPoints(Polygon2D& ring, float flatness) {
    if (ring.size() < 3) return false;
    Polygon2D kept;
    kept.reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const glm::vec2 prev = kept.empty() ? ring.back() : kept.back();
        const glm::vec2 next = ring[(i + 1) % ring.size()];
        if (OffLine(ring[i], prev, next) > flatness) kept.push_back(ring[i]);
    }
    const bool removed = kept.size() != ring.size();
    ring = std::move(kept);
    return removed;
}

} // namespace

float SignedArea(std::span<const glm::vec2> ring) {
    double area = 0; // doubles: long thin terrain rings lose too much in floats
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const glm::vec2 a = ring[i];
        const glm::vec2 b = ring[(i + 1) % ring.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(0.5 * area);
}

void MakeCounterClockwise(Polygon2D& ring) {
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
}

bool CleanRing(Polygon2D& ring, float minEdge, float flatness) {
    for (int pass = 0; pass < 64; ++pass) {
        const bool shortened = DropShortEdges(ring, minEdge);
        const bool flattened = DropFlatPoints(ring, flatness);
        if (!shortened && !flattened) break;
    }
    return ring.size() >= 3 && std::abs(SignedArea(ring)) > minEdge * minEdge;
}

} // namespace tf
