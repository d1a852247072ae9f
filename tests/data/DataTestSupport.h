#pragma once
// A small hand-made catalogue and a data service on a stepped engine, for the data tests.
#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <memory>

namespace Pellam::test {

class FixedClock final : public Clock {
public:
    DateTime now = DateTime::UtcFromCivil(2024, 6, 10, 12, 0, 0);
    DateTime UtcNow() const override { return now; }
};

inline CustomData Items(CUSTOM_TYPE type, int count, int firstUnlocked = 1) {
    CustomData data{type, {}};
    for (int id = 1; id <= count; ++id) {
        CustomModel item(id);
        item.Type = type;
        item.Unlock = id == firstUnlocked;
        data.listItems.push_back(item);
    }
    return data;
}

inline LevelMode Mode(int id, int levelCount) {
    LevelMode mode{id, "Mode " + std::to_string(id), false, static_cast<LEVEL_MODE>(id), {}};
    for (int i = 1; i <= levelCount; ++i) {
        LevelModel level;
        level.ID = i;
        level.Mode = mode.Mode;
        level.BaseTime = 30;
        level.TerrainData = "Levels/Mode" + std::to_string(id) + "/Level" + std::to_string(i);
        mode.levels.push_back(level);
    }
    return mode;
}

/// Bikes 1-4 (1 and 3 unlocked, base colours 2, 1, 3, 9), mode 1 with levels 1-5 (level 1 open),
/// mode 2 with levels 1-3, and item lists with their first entry unlocked (riders: the second).
inline Catalogue TestCatalogue() {
    Catalogue c;
    c.carData = CarData{};
    const int baseColors[] = {2, 1, 3, 9};
    for (int id = 1; id <= 4; ++id) {
        CarModel car;
        car.ID = id;
        car.Unlock = id == 1 || id == 3;
        car.BaseColor = baseColors[id - 1];
        car.UnlockType = id == 1 ? PRICE_TYPE::FREE : PRICE_TYPE::GOLD;
        car.Price = 1000 * id;
        c.carData->listCars.push_back(car);
    }
    c.levelData = LevelData{{Mode(1, 5), Mode(2, 3)}};
    c.levelData->Modes[0].levels[0].Unlock = true;
    c.wheelData = Items(CUSTOM_TYPE::WHEEL, 3);
    c.decalData = Items(CUSTOM_TYPE::DECAL, 2);
    c.volantData = Items(CUSTOM_TYPE::VOLANT, 1);
    c.colorData = Items(CUSTOM_TYPE::COLOR, 4);
    c.charData = Items(CUSTOM_TYPE::CHARACTER, 3, 2);
    c.helmetData = Items(CUSTOM_TYPE::HELMET, 4);
    return c;
}

/// A DataManager on its own engine with a memory store holding `saved` (none: a first start).
struct DataService {
    tf::Engine engine;
    FixedClock clock;
    MemorySaveStore* store = nullptr;
    DataManager* data = nullptr;

    explicit DataService(std::optional<PlayerModel> saved = std::nullopt,
                         const Catalogue& catalogue = TestCatalogue()) {
        tf::Log::SetEcho(false);
        data = &engine.CreateObject("DataManager").AddComponent<DataManager>();
        auto memory = std::make_unique<MemorySaveStore>();
        memory->stored = std::move(saved);
        store = memory.get();
        data->SetSaveStore(std::move(memory));
        data->SetClock(clock);
        data->SetCatalogue(catalogue);
        data->SeedNames(7);
    }

    /// Runs the load sequence through one frame.
    void Load() {
        data->StartRoutine(data->DoLoadData());
        engine.Frame(1.0f / 60);
    }

    PlayerModel& player() { return data->_player; }
};

} // namespace Pellam::test
