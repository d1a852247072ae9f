#pragma once
/// CustomData: the catalogue of one customization slot (`type`), and the merge of saved item
/// progress into it and back.

#include "data/catalogue/CustomModel.h"
#include "data/records/ModelSave.h"
#include "data/records/SavedList.h"

#include <cstdint>
#include <vector>

namespace Pellam {

struct CustomData {
    CUSTOM_TYPE type = CUSTOM_TYPE::NONE;
    std::vector<CustomModel> listItems;

    /// Locks every item and makes its free spin available, then copies progress from the first saved
    /// entry with the same ID. An item without an entry keeps the adverts and cards of the content.
    void UpdateFromSaveData(const SavedList<CustomModelSave>* saved);
    /// One new entry per item in catalogue order.
    SavedList<CustomModelSave> SaveDataList() const;
    /// Sets the adverts and cards counted toward every item to 0.
    void Reset();
    /// ID of the lowest-ID unlocked item, 0 if none.
    std::int32_t FirstUnlock() const;
    /// The first item with this ID, or nullptr.
    CustomModel* GetCustom(std::int32_t id);
    const CustomModel* GetCustom(std::int32_t id) const;

    friend bool operator==(const CustomData&, const CustomData&) = default;
};

} // namespace Pellam
