#pragma once
/// Plain 2D polygon helpers for terrain outlines: rings of points in metres, without a repeated
/// closing point. Counter-clockwise means positive area with y up.

#include <glm/vec2.hpp>
#include <span>
#include <vector>

namespace tf {

using Polygon2D = std::vector<glm::vec2>;

float SignedArea(std::span<const glm::vec2> ring);
void MakeCounterClockwise(Polygon2D& ring);

/// Removes points until no edge, the closing one included, is shorter than `minEdge`, and drops
/// points that lie within `flatness` of the line through their neighbours (spikes included).
/// Keeps the winding. Returns false when fewer than three points or no area are left.
bool CleanRing(Polygon2D& ring, float minEdge, float flatness = 1e-4f);

} // namespace tf
