/*
 * Turns open stretches of ground into item positions, drawing counts and coordinates from the
 * caller's LevelRandom, so the same seed and inputs repeat the same scatter.
 */
#include "race/content/FoliageRules.h"

#include <cmath>

namespace Pellam {

std::vector<glm::vec3> ScatterOver(std::span<const glm::vec2> open,
                                   const std::function<float(float)>& heightAt, LevelRandom& random,
                                   const ScatterDensity& density) {
    std::vector<glm::vec3> out;
    for (const glm::vec2 stretch : open) {
        const float length = stretch.y - stretch.x;
        // The random fraction settles the remainder by chance: 30 m at 8 per 100 m is 2.4, giving
        // 2 or 3 items.
        const int count =
            static_cast<int>(std::floor(length * density.perHundred / 100.0f + random.Next01()));
        for (int i = 0; i < count; ++i) {
            const float x = random.Range(stretch.x, stretch.y);
            out.push_back({x, heightAt(x), random.Range(density.zFrom, density.zTo)});
        }
    }
    return out;
}

} // namespace Pellam
