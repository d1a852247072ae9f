#pragma once
/// ArtHash: a small deterministic hash of a seed and an index to 0..1, so generated scenery (ground
/// detail, backdrop silhouettes) comes out the same on every build and run.

#include <cstdint>

namespace Pellam {

inline float ArtHash(std::uint32_t seed, int i) {
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(i) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

} // namespace Pellam
