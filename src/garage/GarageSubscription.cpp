#include "garage/GarageSubscription.h"

#include "garage/GarageController.h"

namespace Pellam {

void GarageSubscription::Join(std::function<void(const CustomModel&)> handler) {
    Leave();
    controller = GarageController::Instance;
    if (controller) handle = controller->OnCustomLoaded.Add(std::move(handler));
}

void GarageSubscription::Leave() {
    // A controller that is no longer the scene's one may be gone already: leave it alone.
    if (controller && controller == GarageController::Instance) controller->OnCustomLoaded.Remove(handle);
    controller = nullptr;
    handle = 0;
}

} // namespace Pellam
