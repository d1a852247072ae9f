/*
 * Assembles one bike from catalogue IDs in order of dependency: the bike's nodes come first, then
 * the rider on the node they provide, then the helmet on a node that building the rider returns.
 */
#include "art/BikeModel.h"

#include "art/HelmetBuilder.h"
#include "art/WheelBuilder.h"

namespace Pellam {

BikeModelParts BuildBikeModel(tf::SceneObject& root, const ArtLibrary& art, const BikeLook& look,
                              const tf::RiderDef& pose) {
    BikeModelParts parts;
    parts.bike = BuildBike(root, art.Bike(look.bike), look.paint);
    MountModel(*parts.bike.rider, "RiderModel",
               [&](tf::SceneObject& model) { parts.rider = BuildRider(model, art.Rider(look.rider), pose); });
    MountModel(*parts.rider.helmet, "HelmetModel",
               [&](tf::SceneObject& model) { BuildHelmet(model, art.Helmet(look.helmet)); });
    const WheelArt& wheel = art.Wheel(look.wheel);
    // Both axles share one wheel description; a quad's two mounts per axle get a model each.
    for (const auto* mounts : {&parts.bike.frontMounts, &parts.bike.backMounts})
        for (tf::SceneObject* mount : *mounts)
            MountModel(*mount, "WheelModel", [&](tf::SceneObject& model) { BuildWheel(model, wheel); });
    return parts;
}

} // namespace Pellam
