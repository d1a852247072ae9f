/*
 * Reacts to a trigger contact only when the other collider sits under a BikeRig, then saves the
 * point and deactivates its object.
 */
#include "race/CheckPoint.h"

#include "engine/SceneObject.h"
#include "kits/bike/BikeRig.h"
#include "physics/Collider2D.h"
#include "race/LevelController.h"

namespace Pellam {

void CheckPoint::OnTriggerEnter2D(tf::Collider2D& other) {
    if (!other.gameObject().GetComponentInParent<tf::BikeRig>()) return;
    if (LevelController::Instance) LevelController::Instance->SavePoint();
    gameObject().SetActive(false);
}

} // namespace Pellam
