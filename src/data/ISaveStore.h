#pragma once
/// ISaveStore: where the data service keeps the player record. The game's store is the save file
/// (FileSaveStore); MemorySaveStore keeps it in memory when there is no data directory (tests, tools).
/// Main thread only. A store may finish writes on a thread of its own (FileSaveStore's Background):
/// Flush waits for them.

#include "data/records/PlayerModel.h"

#include <functional>
#include <optional>
#include <string>

namespace Pellam {

class ISaveStore {
public:
    using ErrorHandler = std::function<void(const std::string&)>;

    virtual ~ISaveStore() = default;
    /// The stored record, or none when there is none or it cannot be read (the store logs why).
    virtual std::optional<PlayerModel> Load() = 0;
    /// Writes `player` whole. On failure logs, calls `onError` (when set) with the reason and returns false.
    virtual bool Save(const PlayerModel& player, const ErrorHandler& onError) = 0;
    /// Removes the stored record if there is one.
    virtual void Delete() = 0;
    /// Why this store refuses every write for the rest of the run (what is stored could not be read,
    /// or another game uses it); empty while writes are allowed. Known once Load has run.
    virtual std::string SavingOff() const { return {}; }
    /// Returns once every accepted Save is stored; a write that failed after its Save returned calls
    /// the latest Save's `onError` here.
    virtual void Flush() {}
};

} // namespace Pellam
