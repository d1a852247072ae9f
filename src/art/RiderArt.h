#pragma once
/// RiderArt: the look of one catalogue rider: the colours of the ten bone meshes and extra
/// parts fixed to a bone. Extras are in the bone's frame (origin at its joint, axes as the rig's
/// at rest); the rider's pose itself comes from the rig's rider definition.

#include "art/PartDef.h"
#include "kits/bike/BikeRigDef.h"

#include <cstdint>
#include <vector>

namespace Pellam {

struct RiderExtra {
    tf::RiderBone bone = tf::RiderBone::Torso;
    PartDef part;
};

struct RiderArt {
    std::int32_t ID = 0;
    Rgba suit{0.20f, 0.35f, 0.75f, 1};
    Rgba trim{0.95f, 0.95f, 0.95f, 1}; ///< stripes on the chest and sleeves
    Rgba pants{0.18f, 0.18f, 0.22f, 1};
    Rgba skin{0.93f, 0.76f, 0.62f, 1};
    Rgba gloves{0.12f, 0.12f, 0.12f, 1};
    Rgba boots{0.10f, 0.10f, 0.11f, 1};
    float bulk = 1.0f; ///< scales limb and torso thickness
    std::vector<RiderExtra> extras;
};

} // namespace Pellam
