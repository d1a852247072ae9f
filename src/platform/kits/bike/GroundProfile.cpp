/*
 * Answers height queries from a per-cell cache, casting one ray down the middle of a cell when it
 * is first asked for; later calls ignore `near`.
 */
#include "kits/bike/GroundProfile.h"

#include <cmath>

namespace tf {
namespace {

constexpr float kCastAbove = 40.0f; ///< metres above `near` the ray starts
constexpr float kCastLength = 100.0f;

} // namespace

std::optional<float> GroundProfile::HeightAt(float x, float near) {
    const long index = std::lround(std::floor(x / cell));
    if (const auto known = heights.find(index); known != heights.end()) return known->second;
    const float middle = (static_cast<float>(index) + 0.5f) * cell;
    const auto hit = world.Raycast({middle, near + kCastAbove}, {0, -1}, kCastLength, layers);
    std::optional<float> height;
    if (hit) height = hit->point.y;
    // A miss is kept too, so a pit is not cast again.
    heights.emplace(index, height);
    return height;
}

} // namespace tf
