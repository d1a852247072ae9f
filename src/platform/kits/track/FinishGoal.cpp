#include "kits/track/FinishGoal.h"

#include "engine/SceneObject.h"
#include "kits/bike/BikeRig.h"
#include "physics/Collider2D.h"

namespace tf {

void FinishGoal::OnTriggerEnter2D(Collider2D& other) {
    if (isReached || !other.gameObject().GetComponentInParent<BikeRig>()) return;
    isReached = true; // set first: a handler may reset the goal or raise it again
    OnGoalReached.Raise();
}

} // namespace tf
