#pragma once
/// How levels get their foliage and decoration scattered: the same numbers on every platform
/// (splitmix64, unlike the standard distributions), a count per 100 m of open ground and a depth
/// band behind the track for each foliage set. The level generator and the editor share them.

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace Pellam {

class LevelRandom {
public:
    explicit LevelRandom(std::uint64_t seed) : state(seed) {}
    float Next01() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float from, float to) { return from + (to - from) * Next01(); }

private:
    std::uint64_t state;
};

struct ScatterDensity {
    float perHundred = 0; ///< items per 100 m of open ground
    float zFrom = 0;      ///< depth band behind the track, metres
    float zTo = 0;
};

/// Trees, Bushes, Grass: the three stored foliage lists of a level, in that order.
inline constexpr std::array<ScatterDensity, 3> kFoliageDensities{
    {{8.0f, 5.0f, 12.0f}, {14.0f, 1.5f, 4.0f}, {40.0f, 0.4f, 1.5f}}};
/// Rocks and fences beside the track.
inline constexpr ScatterDensity kDecorationDensity{3.0f, 2.5f, 5.0f};

/// Scatters over each open stretch (x from, x to) at the ground height `heightAt(x)`.
std::vector<glm::vec3> ScatterOver(std::span<const glm::vec2> open,
                                   const std::function<float(float)>& heightAt, LevelRandom& random,
                                   const ScatterDensity& density);

} // namespace Pellam
