#pragma once
/// TerrainPreview: the ground of a level as the race will build it, for the editor to draw: each
/// shape sampled as TerrainKit samples it, combined in order, and meshed by the terrain mesher.
/// Update rebuilds only what changed: a shape whose points are as before keeps its sampled ring,
/// and an unchanged level keeps its outline and mesh.

#include "kits/geometry/MeshData.h"
#include "kits/geometry/Polygon2D.h"
#include "race/content/TerrainLevelData.h"

#include <string>
#include <vector>

namespace Pellam {

class TerrainPreview {
public:
    /// Brings the outline and mesh up to `data`'s shapes; returns whether they changed.
    bool Update(const TerrainLevelData& data);

    /// The combined ground: outer rings counter-clockwise, holes clockwise (world metres).
    const std::vector<tf::Polygon2D>& Outline() const { return outline; }
    const tf::MeshData& Mesh() const { return mesh; }
    /// Each shape's own sampled outline in the world, in shape order (empty for a shape that has none).
    const std::vector<tf::Polygon2D>& ShapeRings() const { return rings; }
    /// The highest ground at `x`, or false when there is none there.
    bool SurfaceAt(float x, float& y) const;

    static constexpr float kSampleTolerance = 0.02f; ///< as TerrainKit
    static constexpr float kMinEdge = 0.01f;

private:
    struct Cached {
        SplineShape source;
        bool valid = false; ///< the ring has area
    };

    std::vector<Cached> cached;
    std::vector<tf::Polygon2D> rings;
    std::vector<tf::Polygon2D> outline;
    tf::MeshData mesh;
    bool built = false;
};

/// Ground a shape's own outline in the world, sampled like the terrain kit (empty when it has no area).
tf::Polygon2D SampleShape(const SplineShape& shape);

} // namespace Pellam
