#pragma once
/// CarHelmet: on the rider's helmet node. Mounts the equipped helmet when created; in the garage a
/// HELMET item loaded by the showroom replaces it (an empty mount ignores it).

#include "data/catalogue/CustomModel.h"
#include "engine/Component.h"
#include "garage/GarageSubscription.h"

namespace Pellam {

class CarHelmet : public tf::Component {
public:
    void OnCustomLoaded(const CustomModel& item);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GarageSubscription garage;
};

} // namespace Pellam
