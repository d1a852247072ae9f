/*
 * Meshes the outline of the TerrainKit on the same object, which is combined now if dirty; without
 * a kit the mesh is emptied, and the event is raised either way.
 */
#include "kits/terrain/TerrainMeshGenerator.h"

#include "engine/SceneObject.h"
#include "kits/terrain/TerrainKit.h"

namespace tf {

void TerrainMeshGenerator::Generate(bool ignoreSmoothCombineAndErosion) {
    TerrainMeshSettings used = settings;
    used.smoothEdges = settings.smoothEdges && !ignoreSmoothCombineAndErosion;
    auto* terrain = gameObject().GetComponent<TerrainKit>();
    if (terrain)
        BuildTerrainMesh(terrain->Outline(), used, data);
    else
        data.Clear();
    isGenerated = true;
    OnMeshGenerated.Raise();
}

} // namespace tf
