/*
 * Reads, writes and deletes one save file under a folder lock, with a one-way switch, `off`, that
 * ends writing for the run. Load, Save and Delete each take the lock first, which may set the
 * switch; Load also sets it when the file must not be replaced. With a writer, Save only queues
 * encoded bytes, and Flush waits for them and reports a failure.
 */
#include "data/FileSaveStore.h"

#include "engine/Log.h"

namespace Pellam {

void FileSaveStore::Lock() {
    // Tried once per store: a busy or failed lock is kept too, so later calls do not try again.
    if (lock) return;
    lock = std::make_unique<tf::files::DirLock>(dataDir);
    if (lock->busy())
        TurnSavingOff("the data in " + dataDir + " is in use by another game");
    else if (!lock->held())
        tf::Log::Warning("[LoadData] cannot lock " + dataDir + " (" + lock->reason() +
                         "); saving without a lock");
}

void FileSaveStore::TurnSavingOff(const std::string& why) {
    // The first reason stays, so a busy folder is still the one reported if the read fails as
    // well.
    if (!off.empty()) return;
    off = why;
    tf::Log::Error("[LoadData] " + why + ": this run does not save");
}

std::optional<PlayerModel> FileSaveStore::Load() {
    // Queued writes must reach the file before it is read, or an older record would come back.
    Flush();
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
    if (!writer)
        return FileDataHelper::Save(dataDir, fileName, player, onError, tf::files::WriteOptions{}, write);
    auto bytes = FileDataHelper::Encode(fileName, player, onError);
    if (!bytes) return false;
    // This record holds everything an earlier one that failed had: writing it is the retry.
    (void)writer->TakeFailure();
    latestOnError = onError;
    // The job owns its bytes, so the caller may change the record meanwhile. An empty reason means
    // success.
    writer->Submit([this, bytes = std::move(*bytes)] {
        std::string reason;
        FileDataHelper::Write(
            dataDir, fileName, bytes, [&](const std::string& why) { reason = why; },
            tf::files::WriteOptions{}, write);
        return reason;
    });
    return true;
}

void FileSaveStore::Flush() {
    if (!writer) return;
    writer->Flush();
    if (auto failure = writer->TakeFailure(); failure && latestOnError) latestOnError(*failure);
}

void FileSaveStore::Delete() {
    Flush();
    Lock();
    if (!off.empty()) {
        tf::Log::Error("[FileData] not deleting the save: " + off);
        return;
    }
    FileDataHelper::Delete(dataDir, fileName);
}

} // namespace Pellam
