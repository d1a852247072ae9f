/*
 * Turns a level's shapes into one combined outline and a terrain mesh, resampling just the shapes
 * that differ from their cached copy. SampleShape produces a world-space ring per shape, Update
 * combines the non-empty ones and meshes the result, and SurfaceAt reads that outline, so it
 * answers for the last Update.
 */
#include "editor/TerrainPreview.h"

#include "editor/ShapeEdits.h"
#include "kits/geometry/BezierSpline.h"
#include "kits/geometry/ShapeCombiner.h"
#include "kits/terrain/TerrainMesher.h"
#include "race/content/KitPoints.h"

#include <algorithm>
#include <cmath>

namespace Pellam {

tf::Polygon2D SampleShape(const SplineShape& shape) {
    if (shape.Points.size() < 2) return {};
    tf::BezierSpline spline;
    spline.closed = true;
    spline.mode2D = shape.Mode2D;
    std::vector<tf::BezierPoint> points;
    points.reserve(shape.Points.size());
    for (const SplinePoint& p : shape.Points)
        points.push_back(ToKitPoint(p));
    spline.SetPoints(std::move(points));
    const glm::mat4 toWorld = ShapeToWorld(shape);
    tf::Polygon2D ring;
    for (const glm::vec3 p : spline.Sample(TerrainPreview::kSampleTolerance)) {
        const glm::vec4 world = toWorld * glm::vec4(p, 1.0f);
        // One non-finite point drops the whole shape, keeping NaN out of the cleaning and
        // combining steps.
        if (!std::isfinite(world.x) || !std::isfinite(world.y)) return {};
        ring.emplace_back(world.x, world.y);
    }
    if (!tf::CleanRing(ring, TerrainPreview::kMinEdge)) return {};
    return ring;
}

bool TerrainPreview::Update(const TerrainLevelData& data) {
    // A changed count alone forces a rebuild, since removing the last shape leaves every remaining
    // entry equal. `built` makes the first call report a change even for an empty level.
    bool changed = !built || cached.size() != data.Shapes.size();
    cached.resize(data.Shapes.size());
    rings.resize(data.Shapes.size());
    for (std::size_t i = 0; i < data.Shapes.size(); ++i) {
        Cached& entry = cached[i];
        // Entries are matched by index, so removing a shape from the middle resamples those after
        // it that no longer match.
        if (built && entry.source == data.Shapes[i]) continue;
        entry.source = data.Shapes[i];
        rings[i] = SampleShape(entry.source);
        entry.valid = !rings[i].empty();
        changed = true;
    }
    built = true;
    if (!changed) return false;
    std::vector<tf::ShapeOutline> shapes;
    for (std::size_t i = 0; i < cached.size(); ++i)
        if (cached[i].valid)
            shapes.push_back({rings[i], cached[i].source.CombinationType == BooleanOp::Subtract
                                            ? tf::BooleanOp::Subtract
                                            : tf::BooleanOp::Add});
    outline = shapes.empty() ? std::vector<tf::Polygon2D>{} : tf::CombineShapes(shapes, kMinEdge);
    tf::BuildTerrainMesh(outline, tf::TerrainMeshSettings{}, mesh);
    return true;
}

bool TerrainPreview::SurfaceAt(float x, float& y) const {
    bool found = false;
    for (const tf::Polygon2D& ring : outline)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const glm::vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
            // Counting just one end as inside skips vertical edges, so the division below never
            // sees zero.
            if ((a.x <= x) == (b.x <= x)) continue; // does not cross this x
            // Edge (0, 2) to (4, 4) at x = 1 gives 2.5.
            const float at = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            if (!found || at > y) y = at;
            found = true;
        }
    return found;
}

} // namespace Pellam
