#pragma once
/// Checks that catch the shape data Box2D would abort on (it asserts instead of failing), so bad
/// content is logged and skipped instead of ending the process. Units: metres.

#include <glm/vec2.hpp>
#include <span>
#include <string>

namespace tf {

/// Shortest edge Box2D accepts in a chain, with a margin for float rounding (its limit is 5 mm).
inline constexpr float kMinChainEdge = 0.0075f;

/// Empty when a chain of `points` (closed when `loop`) can be made; otherwise the reason.
std::string CheckChain(std::span<const glm::vec2> points, bool loop);
/// Empty when the convex hull of `points` is a valid Box2D polygon; otherwise the reason.
std::string CheckPolygon(std::span<const glm::vec2> points);

} // namespace tf
