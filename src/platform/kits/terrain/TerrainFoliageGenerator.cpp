/*
 * Runs the placement rule over the filled slots; each plant records its slot index, so empty slots
 * still count.
 */
#include "kits/terrain/TerrainFoliageGenerator.h"

#include "engine/SceneObject.h"
#include "kits/terrain/FoliagePlacer.h"
#include "kits/terrain/TerrainKit.h"

namespace tf {

void TerrainFoliageGenerator::Generate(bool replace) {
    if (replace) placed.clear();
    auto* terrain = gameObject().GetComponent<TerrainKit>();
    if (terrain) {
        const std::vector<Polygon2D>& outline = terrain->Outline();
        for (std::size_t i = 0; i < sets.size(); ++i)
            if (sets[i]) PlaceFoliage(*sets[i], static_cast<int>(i), outline, placed);
    }
    // Counts up even without a terrain, since a replacing call has already emptied the list.
    ++changes;
}

} // namespace tf
