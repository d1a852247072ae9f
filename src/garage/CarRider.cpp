/*
 * Mounts a rider model and connects its bones to the bike's rig. Awake and OnCustomLoaded both go
 * through AddCarRider, which copies the template, finds its CarRiderRef and passes the ten bones
 * on. Only the mount at creation records the rest pose.
 */
#include "garage/CarRider.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "garage/CarRiderRef.h"
#include "garage/ItemMount.h"
#include "kits/bike/RiderBones.h"

namespace Pellam {

void CarRider::Awake() {
    DataManager* data = DataManager::Instance;
    if (const CustomModel* rider = data ? data->CurrentChar() : nullptr) AddCarRider(rider->Source, true);
}

void CarRider::OnEnable() {
    garage.Join([this](const CustomModel& item) { OnCustomLoaded(item); });
}

void CarRider::OnDisable() {
    garage.Leave();
}

void CarRider::AddCarRider(const TemplateRef& source, bool memory) {
    // Cleared first, so that a failed mount leaves the rig marked as having no bones instead of
    // pointing at the previous rider's.
    if (bones) bones->boneLoaded = false;
    tf::SceneObject* copy = MountItem(transform(), source);
    riderRef = copy ? copy->GetComponent<CarRiderRef>() : nullptr;
    if (!riderRef) {
        // A null copy was already logged by MountItem.
        if (copy)
            tf::Log::Error("[Garage] rider \"" + source + "\" has no CarRiderRef; it cannot be mounted");
        return;
    }
    if (!bones) return;
    bones->HeadBone = riderRef->HeadBone;
    bones->TorsoBone = riderRef->TorsoBone;
    bones->RightUpperArmBone = riderRef->RightUpperArmBone;
    bones->RightLowerArmBone = riderRef->RightLowerArmBone;
    bones->RightUpperLegBone = riderRef->RightUpperLegBone;
    bones->RightLowerLegBone = riderRef->RightLowerLegBone;
    bones->LeftUpperArmBone = riderRef->LeftUpperArmBone;
    bones->LeftLowerArmBone = riderRef->LeftLowerArmBone;
    bones->LeftUpperLegBone = riderRef->LeftUpperLegBone;
    bones->LeftLowerLegBone = riderRef->LeftLowerLegBone;
    if (memory) bones->memorize();
    // Set last, once all ten bones belong to the new model.
    bones->boneLoaded = true;
}

void CarRider::OnCustomLoaded(const CustomModel& item) {
    if (item.Type != CUSTOM_TYPE::CHARACTER) return;
    tf::SceneObject* old = MountedItem(transform());
    if (!old) return;
    // The old rider lingers until the end of the frame, so AddCarRider takes the reference from
    // the copy MountItem returns and does not search the node.
    engine().Destroy(*old);
    AddCarRider(item.Source, false);
}

} // namespace Pellam
