/*
 * Merges saved bike progress into the catalogue records and builds the list to save from them.
 * Entries are matched by ID, not by position, so the saved order does not matter. A saved bike
 * that the catalogue lacks is ignored, and it is absent from the next list built.
 */
#include "data/catalogue/CarData.h"

#include "data/catalogue/IdLookup.h"

namespace Pellam {
namespace {

const CarModelSave* FindSaved(const SavedList<CarModelSave>* saved, std::int32_t id) {
    return saved ? FindById(saved->items, id) : nullptr;
}

} // namespace

void CarData::UpdateFromSaveData(const SavedList<CarModelSave>* saved) {
    for (CarModel& car : listCars) {
        // The reset comes first so that a bike without a saved entry does not keep progress from
        // an earlier merge.
        car.Unlock = false;
        car.CurrentAds = 0;
        car.CurrentCard = 0;
        car.CurrentColor = 0;
        car.IsFreeLuckySpinCustom = true;
        if (const CarModelSave* entry = FindSaved(saved, car.ID)) {
            car.Unlock = entry->Unlock;
            car.CurrentAds = entry->Ads;
            car.CurrentCard = entry->Card;
            car.CurrentColor = entry->Color;
            car.IsFreeLuckySpinCustom = entry->FreeLuckySpinCustom;
        }
    }
}

SavedList<CarModelSave> CarData::SaveDataList() const {
    SavedList<CarModelSave> list;
    list.items.reserve(listCars.size());
    // The values are positional and must keep this order. With CurrentColor 0 and BaseColor 3 the
    // entry stores 3, which the next merge reads back as CurrentColor.
    for (const CarModel& car : listCars)
        list.items.push_back({car.ID, car.CurrentAds, car.CurrentCard, car.Unlock,
                              car.CurrentColor > 0 ? car.CurrentColor : car.BaseColor,
                              car.IsFreeLuckySpinCustom});
    return list;
}

void CarData::Reset() {
    for (CarModel& car : listCars)
        car.CurrentAds = car.CurrentCard = 0;
}

std::int32_t CarData::FirstUnlock() const {
    return FirstUnlockId(listCars);
}

CarModel* CarData::Find(std::int32_t id) {
    return FindById(listCars, id);
}

const CarModel* CarData::Find(std::int32_t id) const {
    return FindById(listCars, id);
}

} // namespace Pellam
