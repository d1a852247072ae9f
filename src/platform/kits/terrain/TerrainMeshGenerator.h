#pragma once
/// TerrainMeshGenerator: builds the 2.5D mesh of the TerrainKit outline on its object (see
/// TerrainMesher) and raises OnMeshGenerated when it is ready. Generation is synchronous; the event
/// is raised before Generate returns.

#include "engine/Component.h"
#include "engine/Event.h"
#include "kits/geometry/MeshData.h"
#include "kits/terrain/TerrainMesher.h"

#include <string>

namespace tf {

class TerrainMeshGenerator : public Component {
public:
    std::string material; ///< material name handed to the renderer with the mesh
    TerrainMeshSettings settings;
    Event<> OnMeshGenerated;

    /// Rebuilds the mesh. `ignoreSmoothCombineAndErosion` leaves the edge strip faceted: every
    /// edge keeps its own normal, even where combined shapes meet at gentle corners.
    void Generate(bool ignoreSmoothCombineAndErosion = false);
    bool generated() const { return isGenerated; }
    const MeshData& mesh() const { return data; }

private:
    MeshData data;
    bool isGenerated = false;
};

} // namespace tf
