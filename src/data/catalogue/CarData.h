#pragma once
/// CarData: the bike catalogue, and the merge of saved bike progress into it and back.

#include "data/catalogue/CarModel.h"
#include "data/records/ModelSave.h"
#include "data/records/SavedList.h"

#include <cstdint>
#include <vector>

namespace Pellam {

struct CarData {
    std::vector<CarModel> listCars;

    /// Resets every bike's progress (locked, no adverts or cards, no colour, free spin available),
    /// then copies progress from the first saved entry with the same ID. `saved` null: reset only.
    void UpdateFromSaveData(const SavedList<CarModelSave>* saved);
    /// One new entry per bike in catalogue order; a bike without a chosen colour stores its BaseColor.
    SavedList<CarModelSave> SaveDataList() const;
    /// Sets the adverts and cards counted toward every bike to 0.
    void Reset();
    /// ID of the lowest-ID unlocked bike, 0 if none.
    std::int32_t FirstUnlock() const;
    /// The first bike with this ID, or nullptr.
    CarModel* Find(std::int32_t id);
    const CarModel* Find(std::int32_t id) const;

    friend bool operator==(const CarData&, const CarData&) = default;
};

} // namespace Pellam
