/*
 * Caches one driver and replaces it when the controller's bike changes.
 */
#include "race/screen/AutopilotSeat.h"

#include "race/LevelController.h"

namespace Pellam {

tf::IBikeInput* AutopilotSeat::Driver() {
    tf::BikeRig* rig =
        LevelController::Instance ? LevelController::Instance->bikeAndCharacter.get() : nullptr;
    // Without a bike this runs on each call and drops the old driver.
    if (rig != driven.get() || !rig) {
        driven = rig;
        driver = rig && makeDriver ? makeDriver(*rig) : nullptr;
    }
    return driver.get();
}

} // namespace Pellam
