#pragma once
/// The editor's "Scatter foliage": the three foliage lists of a level made as the level generator
/// makes them (the same densities, depths and random numbers, race/content/FoliageRules.h), on the
/// open ground of the level as built: the top of the ground where it is gentler than 25 degrees,
/// away from the start, finish, checkpoints and loopings and not under bridges.

#include "race/content/TerrainLevelData.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Pellam {

class TerrainPreview;

/// Stretches (x from, x to) of open ground.
std::vector<glm::vec2> OpenGround(const TerrainLevelData& data, const TerrainPreview& ground);
std::vector<FolliagePos> ScatterFoliage(const TerrainLevelData& data, const TerrainPreview& ground,
                                        std::uint64_t seed);

} // namespace Pellam
