#pragma once
/// The customization parts of a bike template: CarRider on the rider node, CarWheel on every wheel
/// mount, CarColor and CarDecal on the painted body. The rider template brings CarHelmet on its
/// helmet node. Add them while building the template; they mount the equipped items when the
/// copy is created.

#include "art/BikeBuilder.h"

namespace tf {
class RiderBones;
}

namespace Pellam {

/// `bones`: the rig's rider bones (nullptr: the rider is mounted but drives no rig).
void AddCustomizationParts(const BikeParts& bike, tf::RiderBones* bones);

} // namespace Pellam
