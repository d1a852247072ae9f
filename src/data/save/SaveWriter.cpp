/*
 * Passes writes from the owner thread to a worker through one slot guarded by the mutex. Submit
 * fills the slot and signals wake. Run empties it, runs the write and signals idle, which Flush
 * waits for.
 */
#include "data/save/SaveWriter.h"

#include <utility>

namespace Pellam {

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
}

void SaveWriter::Submit(Write write) {
    {
        std::lock_guard lock(mutex);
        queued = std::move(write);
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }
    wake.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return !queued && !writing; });
}

std::optional<std::string> SaveWriter::TakeFailure() {
    std::lock_guard lock(mutex);
    return std::exchange(failure, std::nullopt);
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return queued || stopping; });
        // Stopping still writes what is queued: nothing handed in is dropped.
        if (!queued) return;
        Write write = std::move(*queued);
        queued.reset();
        writing = true;
        // The write runs unlocked, so Submit can refill the slot meanwhile; `writing` stays true
        // to keep Flush waiting.
        lock.unlock();
        std::string reason = write();
        lock.lock();
        writing = false;
        if (reason.empty())
            failure.reset();
        else
            failure = std::move(reason);
        if (!queued) idle.notify_all();
    }
}

} // namespace Pellam
