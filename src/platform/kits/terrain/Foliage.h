#pragma once
/// Foliage records: the look of one kind of plant (FoliageSettings), one set to place along the
/// terrain (FoliageSet) and the placed result (FoliageInstance). Positions are in the terrain's
/// local space; z goes into the screen.

#include "kits/geometry/AnimationCurve.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace tf {

struct FoliageSettings {
    std::string name;
    std::vector<std::string> prefabs; ///< template paths, one picked per plant
    float spacing = 1.5f;             ///< metres between plants at density 1, when no positions are stored
    float minScale = 0.8f;
    float maxScale = 1.2f;
    float maxSlope = 35.0f; ///< degrees; steeper ground gets no generated plants
    float minDepth = 0.3f;  ///< z range of generated plants
    float maxDepth = 2.5f;
    bool alignToSurface = false; ///< tilt generated plants with the ground
};

struct FoliageSet {
    std::string name;
    bool enabled = true;
    FoliageSettings settings;
    bool staticMeshes = true;         ///< the plants never move (the renderer may batch them)
    float start = 0;                  ///< percent of the terrain's width where the set begins
    float end = 100;                  ///< and ends
    AnimationCurve density;           ///< 0..1 over the set's range (time 0 at start, 1 at end)
    std::vector<glm::vec3> positions; ///< stored plant positions; empty: place along the top edges
};

struct FoliageInstance {
    int set = 0;    ///< index of the set in the generator
    int prefab = 0; ///< index into the set's prefabs
    glm::vec3 position{0.0f};
    float angle = 0; ///< radians about z
    float scale = 1;
    bool isStatic = true;
};

} // namespace tf
