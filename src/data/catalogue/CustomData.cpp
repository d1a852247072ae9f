/*
 * Merges saved progress into one list of items and builds the list to save from it, matching
 * entries by ID. The same code serves each kind of item, as nothing here depends on the list's
 * type.
 */
#include "data/catalogue/CustomData.h"

#include "data/catalogue/IdLookup.h"

namespace Pellam {
namespace {

const CustomModelSave* FindSaved(const SavedList<CustomModelSave>* saved, std::int32_t id) {
    return saved ? FindById(saved->items, id) : nullptr;
}

} // namespace

void CustomData::UpdateFromSaveData(const SavedList<CustomModelSave>* saved) {
    for (CustomModel& item : listItems) {
        item.Unlock = false;
        item.IsFreeLuckySpinCustom = true;
        // With no saved list, or no entry for this ID, the item stays locked with its free spin
        // available.
        if (const CustomModelSave* entry = FindSaved(saved, item.ID)) {
            item.Unlock = entry->Unlock;
            item.CurrentAds = entry->Ads;
            item.CurrentCard = entry->Card;
            item.IsFreeLuckySpinCustom = entry->FreeLuckySpinCustom;
        }
    }
}

SavedList<CustomModelSave> CustomData::SaveDataList() const {
    SavedList<CustomModelSave> list;
    list.items.reserve(listItems.size());
    // The values are positional, and Unlock comes right after the ID here, not after the counts as
    // it does for bikes.
    for (const CustomModel& item : listItems)
        list.items.push_back(
            {item.ID, item.Unlock, item.CurrentAds, item.CurrentCard, item.IsFreeLuckySpinCustom});
    return list;
}

void CustomData::Reset() {
    // Clears only the counts toward a price; what is unlocked stays unlocked.
    for (CustomModel& item : listItems)
        item.CurrentAds = item.CurrentCard = 0;
}

std::int32_t CustomData::FirstUnlock() const {
    return FirstUnlockId(listItems);
}

CustomModel* CustomData::GetCustom(std::int32_t id) {
    return FindById(listItems, id);
}

const CustomModel* CustomData::GetCustom(std::int32_t id) const {
    return FindById(listItems, id);
}

} // namespace Pellam
