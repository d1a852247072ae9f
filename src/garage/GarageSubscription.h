#pragma once
/// GarageSubscription: a part's hold on the showroom's OnCustomLoaded. It subscribes only when a
/// garage controller exists (the race scene has none) and lets go only of the controller it joined,
/// while that one is still the scene's controller.

#include "data/catalogue/CustomModel.h"
#include "engine/Event.h"

#include <functional>

namespace Pellam {

class GarageController;

class GarageSubscription {
public:
    GarageSubscription() = default;
    GarageSubscription(const GarageSubscription&) = delete;
    GarageSubscription& operator=(const GarageSubscription&) = delete;
    ~GarageSubscription() { Leave(); }

    void Join(std::function<void(const CustomModel&)> handler);
    void Leave();
    bool Joined() const { return controller != nullptr; }

private:
    GarageController* controller = nullptr;
    tf::EventHandle handle = 0;
};

} // namespace Pellam
