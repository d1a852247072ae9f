#pragma once
/// The built-in levels as generator recipes: two modes of twelve, ramping from gentle hills to
/// long runs of jumps, bridges, loopings and checkpoints.

#include "levelgen/LevelRecipe.h"

#include <vector>

namespace Pellam {

/// Mode 1 levels 1..12, then mode 2 levels 1..12.
std::vector<LevelRecipe> BuiltInLevelRecipes();

} // namespace Pellam
