#pragma once
/// The race scene's theme list: the five level themes with their sky, ground and looping material,
/// foliage sets (Trees, Bushes, Grass with density curves over the level) and bridge parts.

#include "data/catalogue/ThemeModel.h"

namespace Pellam {

ThemeData RaceThemes();

} // namespace Pellam
