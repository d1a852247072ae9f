#pragma once
/// Rect: an axis-aligned rectangle, x/y its lower-left corner, y up.

#include <algorithm>
#include <glm/glm.hpp>

namespace tf {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    /// The overlap; zero size when there is none.
    Rect Intersect(const Rect& other) const {
        const glm::vec2 lo = glm::max(min(), other.min());
        const glm::vec2 hi = glm::max(lo, glm::min(max(), other.max()));
        return MinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

} // namespace tf
