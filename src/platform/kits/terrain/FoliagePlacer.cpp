/*
 * Gathers candidate positions, either the stored ones or points spaced along upward-facing edges,
 * then thins them by range and density. Each choice comes from hashing the position with a
 * different salt instead of from a random generator, so it does not depend on the order of
 * candidates. The set index feeds the salt, so sets on the same ground choose differently.
 */
#include "kits/terrain/FoliagePlacer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace tf {
namespace {

constexpr std::size_t kMaxPlantsPerSet = 20000;

/// 0..1 from a position and a salt, stable across runs and platforms.
float Hash01(glm::vec3 p, std::uint32_t salt) {
    std::uint32_t h = salt * 0x9E3779B9u;
    for (float f : {p.x, p.y, p.z}) {
        h ^= std::bit_cast<std::uint32_t>(std::round(f * 1000.0f)) + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    // 24 bits fit a float exactly, so the result stays below 1: density 1 keeps every candidate in
    // range and density 0 keeps none.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

struct Candidate {
    glm::vec3 position;
    float angle;
};

std::vector<Candidate> AlongTopEdges(const FoliageSet& set, std::span<const Polygon2D> rings) {
    std::vector<Candidate> found;
    const FoliageSettings& s = set.settings;
    const float minUp = std::cos(glm::radians(s.maxSlope));
    const float spacing = std::max(s.spacing, 0.05f);
    for (const Polygon2D& ring : rings) {
        float carry = 0; // distance walked since the last candidate
        for (std::size_t i = 0; i < ring.size() && found.size() < kMaxPlantsPerSet; ++i) {
            const glm::vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
            const float length = glm::distance(a, b);
            if (length <= 0) continue;
            // This normal points right of the edge, out of the ground for counter-clockwise
            // outlines and clockwise holes alike, so the floor of a hole also counts as facing up.
            const glm::vec2 normal = glm::vec2(b.y - a.y, a.x - b.x) / length;
            if (normal.y < minUp) {
                carry = 0;
                continue;
            }
            // The carry keeps spacing even across corners: at spacing 1.5, a first edge of length
            // 4 gets points at 1.5 and 3, carries 1, and the next edge starts at 0.5.
            for (float d = spacing - carry; d < length; d += spacing) {
                const glm::vec2 p = a + (b - a) * (d / length);
                const float depth = s.minDepth + (s.maxDepth - s.minDepth) * Hash01({p, 0}, 17);
                found.push_back({{p, depth}, s.alignToSurface ? std::atan2(-normal.x, normal.y) : 0.0f});
            }
            carry = std::fmod(carry + length, spacing);
        }
    }
    return found;
}

} // namespace

void PlaceFoliage(const FoliageSet& set, int setIndex, std::span<const Polygon2D> rings,
                  std::vector<FoliageInstance>& out) {
    if (!set.enabled) return;
    float minX = INFINITY, maxX = -INFINITY;
    for (const Polygon2D& ring : rings)
        for (glm::vec2 p : ring) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    // Also catches rings without points, where the bounds are still infinite.
    if (!(maxX > minX)) return;
    const float x0 = minX + (maxX - minX) * set.start / 100.0f;
    const float x1 = minX + (maxX - minX) * set.end / 100.0f;
    std::vector<Candidate> candidates;
    if (set.positions.empty()) {
        candidates = AlongTopEdges(set, rings);
    } else {
        for (glm::vec3 p : set.positions)
            candidates.push_back({p, 0.0f});
    }
    const auto salt = static_cast<std::uint32_t>(setIndex + 1);
    const std::size_t prefabs = std::max<std::size_t>(set.settings.prefabs.size(), 1);
    std::size_t kept = 0;
    for (const Candidate& c : candidates) {
        // An empty or reversed range rejects everything here, before the division by its width
        // below.
        if (c.position.x < x0 || c.position.x > x1 || !(x1 > x0) || kept >= kMaxPlantsPerSet) continue;
        if (Hash01(c.position, salt) >= set.density.Evaluate((c.position.x - x0) / (x1 - x0))) continue;
        const float scale = set.settings.minScale +
                            (set.settings.maxScale - set.settings.minScale) * Hash01(c.position, salt + 101);
        // A hash of 0.7 with four prefabs gives 2.8, so index 2; a set without prefabs gets index
        // 0.
        const int prefab = static_cast<int>(Hash01(c.position, salt + 202) * static_cast<float>(prefabs)) %
                           static_cast<int>(prefabs);
        out.push_back({setIndex, prefab, c.position, c.angle, scale, set.staticMeshes});
        ++kept;
    }
}

} // namespace tf
