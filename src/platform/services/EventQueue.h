#pragma once
/// EventQueue: analytics events waiting for the collector, kept on disk so a killed game loses
/// none. Events are text lines, appended to numbered segment files in one folder
/// (000000000001.jsonl, ...); a segment holds at most one batch. A batch is handed out again and
/// again until it is acknowledged; only then is its file removed. The folder never holds more
/// than `maxBytes` of events: the oldest segments are dropped first, and the dropped events are
/// counted (in the file "dropped", so the count survives a restart) until a batch that carried the
/// count is acknowledged (a batch dropped while its upload runs counts as dropped even if that
/// upload then succeeds). Thread-safe; Append does one write() and never waits on an upload.
/// Appended lines survive the process being killed; they are not synced against power loss.

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

struct EventQueueOptions {
    std::string dir;                ///< created when missing
    std::size_t maxBytes = 1 << 20; ///< all segments together
    std::size_t batchEvents = 100;  ///< events in one segment, so in one upload
};

struct EventBatch {
    std::uint64_t segment = 0;
    std::vector<std::string> lines; ///< without their line ends
    std::uint64_t dropped = 0;      ///< events dropped so far, to report with this batch
};

class EventQueue {
public:
    /// Reads what an earlier run left in `options.dir`: those events are sent first.
    explicit EventQueue(EventQueueOptions options);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    /// Appends one event (a line without line ends). False when it could not be written (logged once).
    bool Append(std::string_view line);
    /// The oldest batch, its segment closed to further events; nullopt when nothing waits. A torn
    /// last line (a write cut short when an earlier run ended) is left out, counted as dropped.
    std::optional<EventBatch> Take();
    /// The server has `batch`: its events leave the queue, and the dropped count it carried is settled.
    void Acknowledge(const EventBatch& batch);

    std::size_t PendingEvents() const;
    std::uint64_t Dropped() const;
    /// True when a complete batch waits (a segment that is full or closed).
    bool HasFullBatch() const;

private:
    struct Segment {
        std::uint64_t number = 0;
        std::size_t events = 0;
        std::size_t bytes = 0;
    };

    std::string PathOf(std::uint64_t number) const;
    void Scan();
    bool OpenSegment(std::size_t lineBytes); // lock held
    void CloseSegment();                     // lock held
    void DropOldest(std::size_t needed);     // lock held
    void CountDropped(std::uint64_t events); // lock held
    void SaveDropped();                      // lock held

    EventQueueOptions options;
    std::size_t segmentBytes;
    mutable std::mutex mutex;
    std::deque<Segment> segments; ///< oldest first; the last one may be open
    int openFd = -1;              ///< the last segment, while it takes events
    std::uint64_t nextNumber = 1;
    std::size_t totalBytes = 0;
    std::uint64_t dropped = 0;
    bool writeFailed = false;
};

} // namespace tf
