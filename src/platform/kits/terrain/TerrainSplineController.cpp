/*
 * Keeps the terrain's shapes in the order they were added, which is the order they are combined
 * in. AddCurve makes a child object for each shape and marks the terrain's outline stale; Curves
 * hands out those whose objects are not destroyed.
 */
#include "kits/terrain/TerrainSplineController.h"

#include "engine/Engine.h"
#include "kits/terrain/TerrainKit.h"

#include <fmt/format.h>

namespace tf {

void TerrainSplineController::Awake() {
    if (!init) return;
    const std::vector<BezierPoint> block = {
        {{-10, 0, 0}, HandleType::None, {}, {}},
        {{10, 0, 0}, HandleType::None, {}, {}},
        {{10, -5, 0}, HandleType::None, {}, {}},
        {{-10, -5, 0}, HandleType::None, {}, {}},
    };
    AddCurve(transform().position(), BooleanOp::Add, block, true);
}

SplineCurve& TerrainSplineController::AddCurve(glm::vec3 position, BooleanOp op,
                                               std::span<const BezierPoint> points, bool mode2D) {
    // Numbered before the curve is stored, so the first is "Shape 0". The list never shrinks, so a
    // number is not used twice.
    SceneObject& object = engine().CreateObject(fmt::format("Shape {}", curves.size()), &gameObject());
    object.transform().SetPosition(position);
    SplineCurve& curve = object.AddComponent<SplineCurve>();
    curve.spline.SetPoints({points.begin(), points.end()});
    curve.spline.mode2D = mode2D;
    curve.combination = op;
    curves.push_back(&curve);
    // A TerrainKit added later needs no call, as it starts out dirty.
    if (auto* terrain = gameObject().GetComponent<TerrainKit>()) terrain->MarkDirty();
    return curve;
}

std::vector<SplineCurve*> TerrainSplineController::Curves() const {
    std::vector<SplineCurve*> alive;
    for (SplineCurve* curve : curves)
        if (!curve->gameObject().IsDestroyed()) alive.push_back(curve);
    return alive;
}

} // namespace tf
