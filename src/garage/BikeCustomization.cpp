#include "garage/BikeCustomization.h"

#include "engine/SceneObject.h"
#include "garage/CarColor.h"
#include "garage/CarDecal.h"
#include "garage/CarRider.h"
#include "garage/ItemSlot.h"
#include "render/MeshRenderer.h"

namespace Pellam {

void AddCustomizationParts(const BikeParts& bike, tf::RiderBones* bones) {
    if (bike.rider) bike.rider->AddComponent<CarRider>().bones = bones;
    for (const auto* mounts : {&bike.frontMounts, &bike.backMounts})
        for (tf::SceneObject* mount : *mounts)
            mount->AddComponent<CarWheel>();
    if (bike.body) {
        tf::SceneObject& body = bike.body->gameObject();
        body.AddComponent<CarColor>().colorMesh = bike.body;
        // Our bikes print their decals into the body paint: the body is the decal mesh too.
        body.AddComponent<CarDecal>().decalMesh = bike.body;
    }
}

} // namespace Pellam
