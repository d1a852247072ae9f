/*
 * Gives helmet and wheel nodes the same life: Awake mounts the equipped item, and from OnEnable to
 * OnDisable the garage subscription hands loaded items to OnCustomLoaded, which swaps in those of
 * its own type.
 */
#include "data/DataManager.h"
#include "garage/CarHelmet.h"
#include "garage/CarWheel.h"
#include "garage/ItemMount.h"

namespace Pellam {
namespace {

// With no item the node stays empty, and later swaps leave it empty too.
void MountEquipped(tf::Transform& mountPoint, const CustomModel* item) {
    if (item) MountItem(mountPoint, item->Source);
}

} // namespace

void CarHelmet::Awake() {
    MountEquipped(transform(), DataManager::Instance ? DataManager::Instance->CurrentHelmet() : nullptr);
}

void CarHelmet::OnEnable() {
    garage.Join([this](const CustomModel& item) { OnCustomLoaded(item); });
}

void CarHelmet::OnDisable() {
    garage.Leave();
}

void CarHelmet::OnCustomLoaded(const CustomModel& item) {
    // The event carries items of other kinds as well; unfiltered, a wheel would land on the head.
    if (item.Type == CUSTOM_TYPE::HELMET) SwapItem(transform(), item.Source);
}

void CarWheel::Awake() {
    MountEquipped(transform(), DataManager::Instance ? DataManager::Instance->CurrentWheel() : nullptr);
}

void CarWheel::OnEnable() {
    garage.Join([this](const CustomModel& item) { OnCustomLoaded(item); });
}

void CarWheel::OnDisable() {
    garage.Leave();
}

void CarWheel::OnCustomLoaded(const CustomModel& item) {
    if (item.Type == CUSTOM_TYPE::WHEEL) SwapItem(transform(), item.Source);
}

} // namespace Pellam
