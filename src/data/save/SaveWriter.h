#pragma once
/// SaveWriter: runs save-file writes on a thread of its own, one at a time, in the order they are
/// handed in, so the main thread pays only for encoding. A write handed in while an earlier one still
/// waits replaces it (each write is a whole record, the newer one holds everything the older had);
/// the write under way always finishes. The failure of the latest finished write is kept until a later
/// write succeeds or TakeFailure collects it. The destructor waits for every write handed in.
/// Submit, Flush and TakeFailure are for one owner thread.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Pellam {

class SaveWriter {
public:
    /// One write: returns an empty text when it succeeded, else why it failed.
    using Write = std::function<std::string()>;

    SaveWriter() = default;
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Queues `write` after the one under way, replacing one that has not started yet.
    void Submit(Write write);
    /// Returns once every write handed in has finished.
    void Flush();
    /// Why the latest finished write failed, once; none when it succeeded.
    std::optional<std::string> TakeFailure();

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<Write> queued;
    bool writing = false;
    bool stopping = false;
    std::optional<std::string> failure;
    std::thread thread; // started by the first Submit
};

} // namespace Pellam
