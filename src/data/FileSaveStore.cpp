#include "data/FileSaveStore.h"

#include "engine/Log.h"

namespace Pellam {

void FileSaveStore::Lock() {
    if (lock) return;
    lock = std::make_unique<tf::files::DirLock>(dataDir);
    if (lock->busy())
        TurnSavingOff("the data in " + dataDir + " is in use by another game");
    else if (!lock->held())
        tf::Log::Warning("[LoadData] cannot lock " + dataDir + " (" + lock->reason() +
                         "); saving without a lock");
}

void FileSaveStore::TurnSavingOff(const std::string& why) {
    if (!off.empty()) return;
    off = why;
    tf::Log::Error("[LoadData] " + why + ": this run does not save");
}

std::optional<PlayerModel> FileSaveStore::Load() {
    Lock();
    SaveFileRead read = FileDataHelper::Read(dataDir, fileName, write);
    if (!read.MayReplace()) {
        const std::string path = FileDataHelper::PathOf(dataDir, fileName);
        TurnSavingOff(read.state == SaveFileState::Damaged
                          ? path + " is damaged and no copy of it could be kept"
                          : path + " cannot be read (" + read.reason + ")");
    }
    return std::move(read.record);
}

bool FileSaveStore::Save(const PlayerModel& player, const ErrorHandler& onError) {
    Lock();
    if (!off.empty()) {
        if (onError) onError(off);
        return false;
    }
    return FileDataHelper::Save(dataDir, fileName, player, onError, tf::files::WriteOptions{}, write);
}

void FileSaveStore::Delete() {
    Lock();
    if (!off.empty()) {
        tf::Log::Error("[FileData] not deleting the save: " + off);
        return;
    }
    FileDataHelper::Delete(dataDir, fileName);
}

} // namespace Pellam
