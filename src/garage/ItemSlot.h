#pragma once
/// ItemSlot: a mount point of one kind of item on a bike or rider. Mounts the equipped item of its
/// kind when created; in the garage an item of that kind loaded by the showroom replaces it (an empty
/// mount ignores it). CarHelmet and CarWheel are its two kinds.

#include "data/catalogue/CustomModel.h"
#include "engine/Component.h"
#include "garage/GarageSubscription.h"

namespace Pellam {

class ItemSlot : public tf::Component {
public:
    void OnCustomLoaded(const CustomModel& item);

protected:
    explicit ItemSlot(CUSTOM_TYPE kind) : kind(kind) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const CUSTOM_TYPE kind;
    GarageSubscription garage;
};

/// On the rider's helmet node.
class CarHelmet : public ItemSlot {
public:
    CarHelmet() : ItemSlot(CUSTOM_TYPE::HELMET) {}
};

/// On each wheel mount of a bike.
class CarWheel : public ItemSlot {
public:
    CarWheel() : ItemSlot(CUSTOM_TYPE::WHEEL) {}
};

} // namespace Pellam
