#pragma once
/// CarRider: on the bike's rider node. When the bike is created it mounts the equipped rider and
/// records the rig's rest pose from it; in the garage, a rider loaded by the showroom replaces the
/// mounted one and the rig keeps the rest pose recorded at creation.

#include "data/catalogue/CustomModel.h"
#include "engine/Component.h"
#include "garage/GarageSubscription.h"

namespace tf {
class RiderBones;
}

namespace Pellam {

class CarRiderRef;

class CarRider : public tf::Component {
public:
    tf::RiderBones* bones = nullptr; ///< the rig's rider bones (set by the bike template)
    CarRiderRef* riderRef = nullptr; ///< of the mounted rider

    /// Mounts `source` and hands its bones to the rig; with `memory` they become the rest pose.
    /// A template without CarRiderRef is logged and leaves the rig's bones unloaded.
    void AddCarRider(const TemplateRef& source, bool memory = true);
    /// A CHARACTER item replaces the mounted rider; other items and an empty mount are ignored.
    void OnCustomLoaded(const CustomModel& item);

protected:
    // Mounting when the bike is created, not at its first frame: spawners move the rig right
    // after copying it, and the rest pose must be taken with rig and model both as built.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GarageSubscription garage;
};

} // namespace Pellam
