#include "race/FinishPose.h"

#include "art/RiderCelebration.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "kits/bike/BikeRig.h"
#include "kits/bike/RiderBones.h"
#include "race/LevelController.h"
#include "race/screen/IngameScreen.h"

#include <algorithm>

namespace Pellam {
namespace {

/// The bone nodes the rig drives, when all ten are there.
bool Nodes(const tf::RiderBones& rig, RiderBoneNodes& nodes) {
    if (!rig.boneLoaded) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!(nodes[i] = rig.Bone(static_cast<tf::RiderBone>(i)))) return false;
    return true;
}

} // namespace

float FinishPose::Weight() const {
    return blend * blend * (3 - 2 * blend);
}

bool FinishPose::Wanted() const {
    const LevelController* race = LevelController::Instance;
    const auto* rig = gameObject().GetComponent<tf::BikeRig>();
    if (!race || !race->isComplete || !rig || race->bikeAndCharacter.get() != rig) return false;
    if (!rig->IsRiderConnected()) return false;
    // The complete screen hides the in-race screen: from then on the race is not what is shown.
    const auto* screen = dynamic_cast<const tf::Component*>(race->levelUI);
    return !screen || screen->gameObject().activeInHierarchy();
}

void FinishPose::LateUpdate() {
    const float step = time().deltaTime / kBlendSeconds;
    blend = std::clamp(blend + (Wanted() ? step : -step), 0.0f, 1.0f);
    if (blend <= 0) {
        seconds = 0;
        return;
    }
    seconds += time().deltaTime;
    const auto* rig = gameObject().GetComponent<tf::BikeRig>();
    RiderBoneNodes nodes{};
    if (rig && rig->bones() && Nodes(*rig->bones(), nodes)) PoseRiderCelebration(nodes, Weight(), seconds);
}

} // namespace Pellam
