#pragma once
/// FoliagePlacer: the placement rule of TerrainFoliageGenerator, apart from any component.

#include "kits/terrain/Foliage.h"
#include "kits/geometry/Polygon2D.h"

#include <span>
#include <vector>

namespace tf {

/// Appends the plants of `set` (index `setIndex`) along `rings` to `out`.
void PlaceFoliage(const FoliageSet& set, int setIndex, std::span<const Polygon2D> rings,
                  std::vector<FoliageInstance>& out);

} // namespace tf
