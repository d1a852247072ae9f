#pragma once
/// The level generator: turns a recipe into level content. The result is the same for the same
/// recipe on every machine (its random numbers are its own), so generated files can be committed
/// and regenerated without noise.

#include "race/content/TerrainLevelData.h"
#include "levelgen/LevelRecipe.h"

namespace Pellam {

/// One Add ground shape (surface from a start wall to an end wall, closed well below the lowest
/// point), the objects StartPoint, FinishPoint, CheckPoint, Looping and decoration, three foliage
/// lists (Trees, Bushes, Grass) and one bridge per Bridge segment.
TerrainLevelData GenerateLevel(const LevelRecipe& recipe);

} // namespace Pellam
