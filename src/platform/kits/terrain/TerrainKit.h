#pragma once
/// TerrainKit: the terrain component. It samples the shapes of the TerrainSplineController on its
/// object (adaptively, within `sampleTolerance`), makes each counter-clockwise, combines them in
/// order with Clipper and cleans the result so that no edge is shorter than `minEdge` (Box2D aborts
/// on chain edges under 5 mm). The collider, mesh and foliage generators on the same object build
/// from that outline. Faults in the shapes go to `report`; the bad shape is left out.

#include "engine/Component.h"
#include "kits/ContentReport.h"
#include "kits/geometry/Polygon2D.h"

#include <vector>

namespace tf {

class TerrainKit : public Component {
public:
    ContentReport report;
    float sampleTolerance = 0.02f; ///< metres a sampled edge may stray from its Bezier
    float minEdge = 0.01f;         ///< metres

    /// The combined outline in the terrain's local space: outer rings counter-clockwise, holes
    /// clockwise. Computed on first use after the shapes changed.
    const std::vector<Polygon2D>& Outline();
    /// The shapes changed (the spline controller calls this when it adds one).
    void MarkDirty() { dirty = true; }

private:
    void Combine();

    std::vector<Polygon2D> outline;
    bool dirty = true;
};

} // namespace tf
