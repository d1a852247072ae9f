#include "kits/bike/RiderTrigger.h"

#include "kits/bike/BikeRig.h"
#include "physics/Collider2D.h"

#include <algorithm>

namespace tf {

void RiderTrigger::Touch(Collider2D& other) {
    // The bone's solid collider entering someone else's trigger reaches this object too; only
    // contacts of our own trigger are the rider's (two triggers never touch).
    if (other.isTrigger()) return;
    if (other.contactFilter && !other.contactFilter(other, trigger)) return;
    const bool known = std::find(reported.begin(), reported.end(), other.id()) != reported.end();
    if (!known) reported.push_back(other.id());
    rig.ReportTrigger(known ? TriggerPhase::Stay : TriggerPhase::Enter, trigger, other);
}

void RiderTrigger::OnTriggerExit2D(Collider2D& other) {
    auto found = std::find(reported.begin(), reported.end(), other.id());
    if (found == reported.end()) return;
    reported.erase(found);
    rig.ReportTrigger(TriggerPhase::Exit, trigger, other);
}

} // namespace tf
