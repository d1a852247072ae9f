#pragma once
/// BikeModel: a whole bike as the player sees it, from catalogue IDs: the bike's parts (see
/// BikeBuilder.h), the rider on its Rider node, the helmet on the rider's Helmet node and the
/// wheel model on every wheel mount. Each mounted model is the first child of its mount, named
/// "RiderModel", "HelmetModel" or "WheelModel", as the garage's live swaps expect.

#include "art/ArtLibrary.h"
#include "art/BikeBuilder.h"
#include "art/RiderBuilder.h"

#include <cstdint>

namespace tf {
class SceneObject;
}

namespace Pellam {

struct BikeLook {
    std::int32_t bike = 1;
    std::int32_t rider = 1;
    std::int32_t helmet = 1;
    std::int32_t wheel = 1;
    Rgba paint{0.86f, 0.16f, 0.14f, 1}; ///< the body colour (a colour item's ColorCode)

    bool operator==(const BikeLook&) const = default;
};

struct BikeModelParts {
    BikeParts bike;
    RiderParts rider;
};

/// Builds under `root`; IDs without a description get the library's plain look (logged once).
BikeModelParts BuildBikeModel(tf::SceneObject& root, const ArtLibrary& art, const BikeLook& look,
                              const tf::RiderDef& pose = {});

/// Mounts a model built by `build` as a new child named `name` of `mount`, at its origin.
template <typename Build> tf::SceneObject& MountModel(tf::SceneObject& mount, const char* name, Build build);

} // namespace Pellam

#include "engine/Engine.h"

template <typename Build>
tf::SceneObject& Pellam::MountModel(tf::SceneObject& mount, const char* name, Build build) {
    tf::SceneObject& model = mount.engine().CreateObject(name, &mount);
    build(model);
    return model;
}
