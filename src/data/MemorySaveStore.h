#pragma once
/// MemorySaveStore: an ISaveStore that keeps the record in memory. `failSaves` makes every Save fail
/// (to exercise the error path); `saveCount` counts the successful ones.

#include "data/ISaveStore.h"

namespace Pellam {

class MemorySaveStore final : public ISaveStore {
public:
    std::optional<PlayerModel> stored;
    bool failSaves = false;
    int saveCount = 0;

    std::optional<PlayerModel> Load() override { return stored; }
    bool Save(const PlayerModel& player, const ErrorHandler& onError) override {
        if (failSaves) {
            if (onError) onError("the memory store refuses writes");
            return false;
        }
        stored = player;
        ++saveCount;
        return true;
    }
    void Delete() override { stored.reset(); }
};

} // namespace Pellam
