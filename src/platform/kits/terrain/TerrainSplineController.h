#pragma once
/// TerrainSplineController: the list of terrain shapes, in combination order. Each shape is a
/// SplineCurve on a child object of the terrain. With `init`, it starts with one default block
/// (20 m wide, 5 m deep, its top at the terrain's origin).

#include "engine/Component.h"
#include "kits/geometry/SplineCurve.h"

#include <span>
#include <vector>

namespace tf {

class TerrainSplineController : public Component {
public:
    explicit TerrainSplineController(bool init = false) : init(init) {}

    /// A new shape at world `position` combined by `op`, with `points` in the shape's local space.
    /// Its object may still be rotated or moved before the outline is computed.
    SplineCurve& AddCurve(glm::vec3 position, BooleanOp op, std::span<const BezierPoint> points, bool mode2D);
    /// The shapes still alive, in the order they were added.
    std::vector<SplineCurve*> Curves() const;

protected:
    void Awake() override;

private:
    bool init;
    std::vector<SplineCurve*> curves;
};

} // namespace tf
