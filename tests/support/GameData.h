#pragma once
// The data service as a fresh player on the game's catalogue, saved in memory: what the picture
// tests and harnesses over the real content start from.

#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"

#include <memory>

namespace Pellam::test {

/// Creates the data service and starts its load; the player is there after the next frame.
inline DataManager& StartGameData(tf::Engine& engine) {
    auto& data = engine.CreateObject("DataManager").AddComponent<DataManager>();
    data.SetSaveStore(std::make_unique<MemorySaveStore>());
    data.SetCatalogue(LoadCatalogue(engine.resources()));
    data.StartRoutine(data.DoLoadData());
    return data;
}

} // namespace Pellam::test
