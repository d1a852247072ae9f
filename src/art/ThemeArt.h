#pragma once
/// ThemeArt: the palette of one level theme: ground, sky gradient, foliage and an accent colour,
/// and which kind of plants grow there.

#include "art/MeshBuilder.h"
#include "data/records/Enums.h"

#include <vector>

namespace Pellam {

enum class TreeStyle { Broadleaf, Pine, Palm, Crystal, SnowPine };

struct ThemeArt {
    THEME_NAME name = THEME_NAME::AUTUMN;
    Rgba groundTop{0.45f, 0.62f, 0.25f, 1};  ///< the walkable surface strip
    Rgba groundSide{0.46f, 0.33f, 0.22f, 1}; ///< the body of the ground below it
    Rgba skyTop{0.32f, 0.56f, 0.88f, 1};
    Rgba skyBottom{0.78f, 0.88f, 0.96f, 1};
    Rgba trunk{0.42f, 0.28f, 0.17f, 1};
    std::vector<Rgba> leaves{{0.30f, 0.55f, 0.22f, 1}}; ///< at least one; plants pick among them
    Rgba grass{0.40f, 0.60f, 0.22f, 1};
    Rgba accent{0.95f, 0.75f, 0.20f, 1}; ///< flowers, fruit, crystal glints, UI highlights
    TreeStyle tree = TreeStyle::Broadleaf;
};

} // namespace Pellam
