/*
 * Turns the curves listed by the spline controller into one cached outline. Outline runs Combine
 * only while the dirty flag is set; Combine samples each curve, brings it into the terrain's
 * space, drops unusable shapes with a report and passes the rest on in list order.
 */
#include "kits/terrain/TerrainKit.h"

#include "engine/SceneObject.h"
#include "kits/geometry/ShapeCombiner.h"
#include "kits/terrain/TerrainSplineController.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace tf {
namespace {

constexpr const char* kTag = "TerrainKit";

bool Finite(const Polygon2D& ring) {
    for (glm::vec2 p : ring)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

} // namespace

const std::vector<Polygon2D>& TerrainKit::Outline() {
    if (dirty) Combine();
    return outline;
}

void TerrainKit::Combine() {
    // Cleared before any early return, so a failed build is cached as an empty outline and its
    // errors are not reported again until MarkDirty.
    dirty = false;
    outline.clear();
    auto* controller = gameObject().GetComponent<TerrainSplineController>();
    if (!controller) {
        report.Error(kTag, "the terrain has no spline controller");
        return;
    }
    std::vector<ShapeOutline> shapes;
    const std::vector<SplineCurve*> curves = controller->Curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const SplineCurve& curve = *curves[i];
        if (curve.spline.size() < 2) {
            report.Error(kTag, fmt::format("shape {} has {} control points; a shape needs 2 or more", i,
                                           curve.spline.size()));
            continue;
        }
        // Into the terrain's space through the world, so a rotated or moved shape lands where it is seen.
        const glm::mat4 toTerrain =
            glm::inverse(transform().LocalToWorld()) * curve.transform().LocalToWorld();
        Polygon2D ring;
        for (glm::vec3 p : curve.spline.Sample(sampleTolerance)) {
            const glm::vec4 local = toTerrain * glm::vec4(p, 1.0f);
            ring.emplace_back(local.x, local.y);
        }
        // The finite test runs first, so CleanRing never receives NaN or infinite coordinates.
        if (!Finite(ring) || !CleanRing(ring, minEdge)) {
            report.Error(kTag, fmt::format("shape {} has no area", i));
            continue;
        }
        shapes.push_back({std::move(ring), curve.combination});
    }
    // No usable shape means the reason has been reported above, or there were no curves at all;
    // either way the outline stays empty without a further error.
    if (shapes.empty()) return;
    outline = CombineShapes(shapes, minEdge);
    if (outline.empty()) report.Error(kTag, "the shapes leave no ground");
}

} // namespace tf
