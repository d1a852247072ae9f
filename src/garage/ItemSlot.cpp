/*
 * Serves every kind of slot with one set of code: the kind fixed at construction decides which
 * equipped item Awake mounts and which loaded items OnCustomLoaded swaps in.
 */
#include "garage/ItemSlot.h"

#include "data/DataManager.h"
#include "garage/ItemMount.h"

namespace Pellam {
namespace {

const CustomModel* Equipped(CUSTOM_TYPE kind) {
    DataManager* data = DataManager::Instance;
    if (!data) return nullptr;
    // Any kind other than HELMET gets the wheel, so a third kind needs its own case here.
    return kind == CUSTOM_TYPE::HELMET ? data->CurrentHelmet() : data->CurrentWheel();
}

} // namespace

void ItemSlot::Awake() {
    if (const CustomModel* item = Equipped(kind)) MountItem(transform(), item->Source);
}

void ItemSlot::OnEnable() {
    garage.Join([this](const CustomModel& item) { OnCustomLoaded(item); });
}

void ItemSlot::OnDisable() {
    garage.Leave();
}

void ItemSlot::OnCustomLoaded(const CustomModel& item) {
    if (item.Type == kind) SwapItem(transform(), item.Source);
}

} // namespace Pellam
