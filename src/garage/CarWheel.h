#pragma once
/// CarWheel: on one wheel mount of the bike (every wheel has its own). Mounts the equipped wheel
/// when created; in the garage a WHEEL item loaded by the showroom replaces it, so all wheels
/// change together (an empty mount ignores it).

#include "data/catalogue/CustomModel.h"
#include "engine/Component.h"
#include "garage/GarageSubscription.h"

namespace Pellam {

class CarWheel : public tf::Component {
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
