#pragma once
/// GroundProfile: the height of a level's static ground along x, as a rider reads the track ahead.
/// Each cell of `cell` metres is read once, by a ray cast straight down, and kept: the ground on
/// `layers` must not move. Only the first surface seen from above counts.

#include "physics/PhysicsWorld.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace tf {

class GroundProfile {
public:
    GroundProfile(const PhysicsWorld& world, std::uint32_t layers, float cell = 0.5f)
        : world(world), layers(layers), cell(cell) {}

    /// Height of the ground at the cell holding `x`; nothing where no ground lies below (a pit
    /// without floor). `near` is a height near the ground there (the rider's), to cast from.
    std::optional<float> HeightAt(float x, float near);
    float Cell() const { return cell; }

private:
    const PhysicsWorld& world;
    std::uint32_t layers;
    float cell;
    std::unordered_map<long, std::optional<float>> heights;
};

} // namespace tf
