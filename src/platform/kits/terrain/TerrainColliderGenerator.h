#pragma once
/// TerrainColliderGenerator: the ground colliders of the TerrainKit on its object: one static chain
/// loop per outline ring, on child objects in `layer`. Loops are one-sided: solid on the ground's
/// side of every edge.

#include "engine/Component.h"

#include <vector>

namespace tf {

class Collider2D;

class TerrainColliderGenerator : public Component {
public:
    int layer = 0; ///< physics layer 0..15 given to the collider objects
    float friction = 0.8f;

    /// Replaces the colliders made before with ones for the current outline.
    void Generate();
    const std::vector<Collider2D*>& Colliders() const { return colliders; }

private:
    std::vector<Collider2D*> colliders;
};

} // namespace tf
