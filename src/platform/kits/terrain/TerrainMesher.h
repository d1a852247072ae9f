#pragma once
/// TerrainMesher: the 2.5D mesh of a terrain outline. Part 0 is the front face (z = 0, facing -z,
/// uv = position × uvScale); part 1 is the edge strip, every outline edge extruded from z = 0 to
/// z = depth with its outward normal (u along the edge in metres × uvScale, v 0 at the front to 1 at
/// the back). Vertex colours are white with alpha = how much the surface faces up (0..1), for a
/// grass blend on top edges.

#include "kits/geometry/MeshData.h"
#include "kits/geometry/Polygon2D.h"

#include <span>

namespace tf {

struct TerrainMeshSettings {
    float depth = 3.0f;
    float uvScale = 0.25f;
    float sliceWidth = 6.0f;   ///< front-face triangulation slices (see Triangulator)
    bool smoothEdges = true;   ///< share normals across edge corners gentler than `smoothAngle`
    float smoothAngle = 50.0f; ///< degrees
};

/// Replaces `mesh` with the mesh of `rings` (counter-clockwise outers, clockwise holes).
void BuildTerrainMesh(std::span<const Polygon2D> rings, const TerrainMeshSettings& settings, MeshData& mesh);

} // namespace tf
