#pragma once
/// AnimationCurve: a value over time from (time, value) keys, linear between keys and held flat
/// before the first and after the last. A curve without keys is 0 everywhere.

#include <glm/vec2.hpp>
#include <vector>

namespace tf {

struct AnimationCurve {
    std::vector<glm::vec2> keys; ///< (time, value), in ascending time

    float Evaluate(float time) const {
        if (keys.empty()) return 0;
        if (time <= keys.front().x) return keys.front().y;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (time > keys[i].x) continue;
            const glm::vec2 a = keys[i - 1], b = keys[i];
            return b.x > a.x ? a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x) : b.y;
        }
        return keys.back().y;
    }
};

} // namespace tf
