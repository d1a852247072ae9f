#pragma once
/// FoliageBuilder: plants for a theme's palette and tree style. Each mesh has its origin where it
/// meets the ground, grows along +y and is roughly symmetric about x = 0 and z = 0. `variant`
/// (0 .. kFoliageVariants-1, wrapped) picks one of a few shapes; the same inputs give the same mesh.

#include "art/ThemeArt.h"
#include "render/Mesh.h"

namespace Pellam {

enum class FoliageKind { Tree, Bush, Grass };

inline constexpr int kFoliageVariants = 3;

/// Typical heights, metres: trees about 2.5-4, bushes about 0.6-1.2, grass tufts about 0.3-0.6.
tf::Mesh BuildFoliageMesh(const ThemeArt& theme, FoliageKind kind, int variant);

} // namespace Pellam
