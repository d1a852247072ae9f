#pragma once
// Shape checks for generated meshes: closed surfaces, outward winding, unit normals, silhouettes.

#include "render/Mesh.h"

#include <glm/glm.hpp>
#include <vector>

namespace Pellam::test {

/// Edges (between welded positions) used by an odd number of triangles: 0 for a closed surface.
int OpenEdges(const tf::Mesh& mesh);
/// Enclosed volume of each connected piece; all positive when every piece is wound outward.
std::vector<double> PieceVolumes(const tf::Mesh& mesh);
/// Every normal has unit length and agrees with its triangle's winding.
bool NormalsMatchWinding(const tf::Mesh& mesh);
/// Which cells of a `cells` grid over [low, high] in x and y the triangles cover (each mesh moved by its
/// offset).
std::vector<bool> Silhouette(const std::vector<const tf::Mesh*>& meshes,
                             const std::vector<glm::vec3>& offsets, glm::vec2 low, glm::vec2 high,
                             glm::ivec2 cells);
/// Distance along `direction` (unit) from `origin` to the farthest triangle the ray crosses; -1 for none.
float FarthestHit(const tf::Mesh& mesh, glm::vec3 origin, glm::vec3 direction);
/// Largest distance of a position from the z axis.
float MaxRadius(const tf::Mesh& mesh);

} // namespace Pellam::test
