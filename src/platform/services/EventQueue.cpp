/*
 * Keeps event lines in numbered files and hands them out oldest first, one file per batch. Append
 * makes room, continues or starts the last segment and writes the line; Take closes and reads the
 * first segment; Acknowledge deletes it. The deque of segments mirrors the files, and totalBytes
 * tracks their size for the limit. One mutex guards this state once the constructor has scanned
 * the folder.
 */
#include "services/EventQueue.h"

#include "engine/Log.h"
#include "io/Files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

namespace tf {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".jsonl";
constexpr std::size_t kDigits = 12;
constexpr std::string_view kDroppedFile = "dropped";

/// The number of a segment file name ("000000000042.jsonl"), or nullopt for other files.
std::optional<std::uint64_t> SegmentNumber(const std::string& name) {
    if (name.size() != kDigits + kSuffix.size() || !name.ends_with(kSuffix)) return std::nullopt;
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + kDigits, number);
    // Number 0 is refused because the queue's own numbers start at 1. The end check refuses a name
    // with a non-digit among its first twelve characters.
    if (error != std::errc() || end != name.data() + kDigits || number == 0) return std::nullopt;
    return number;
}

std::uint64_t ReadCount(const std::string& path) {
    const std::optional<std::string> text = files::ReadText(path);
    std::uint64_t count = 0;
    // A missing file or one without a number leaves the count at 0, which matches SaveDropped
    // removing the file for a zero count.
    if (text) std::from_chars(text->data(), text->data() + text->size(), count);
    return count;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        // An interrupted write is retried, and after a partial one the loop goes on with the
        // remaining text. A result of 0 counts as failure, so the loop cannot spin.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

// A segment gets an eighth of the whole limit but at least 256 bytes: the default 1048576 gives
// 131072. The limit is read through this->options because the parameter has already been moved
// from.
EventQueue::EventQueue(EventQueueOptions options)
    : options(std::move(options)), segmentBytes(std::max<std::size_t>(this->options.maxBytes / 8, 256)) {
    Scan();
}

EventQueue::~EventQueue() {
    std::lock_guard lock(mutex);
    CloseSegment();
}

std::string EventQueue::PathOf(std::uint64_t number) const {
    return fmt::format("{}/{:0{}}{}", options.dir, number, kDigits, kSuffix);
}

void EventQueue::Scan() {
    std::error_code error;
    fs::create_directories(options.dir, error);
    std::uint64_t torn = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(options.dir, error)) {
        const std::optional<std::uint64_t> number = SegmentNumber(entry.path().filename().string());
        if (!number || !entry.is_regular_file(error)) continue;
        const std::optional<std::string> text = files::ReadText(entry.path().string());
        if (!text) continue;
        const auto lines = static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n'));
        segments.push_back({*number, lines, text->size()});
        totalBytes += text->size();
        // New segments are numbered above everything found, so they never reuse an old file and
        // order by number stays order by age.
        nextNumber = std::max(nextNumber, *number + 1);
        torn += !text->empty() && text->back() != '\n' ? 1 : 0;
    }
    // Directory iteration has no defined order, while the rest of the class takes the front as the
    // oldest.
    std::sort(segments.begin(), segments.end(),
              [](const Segment& a, const Segment& b) { return a.number < b.number; });
    dropped = ReadCount(fmt::format("{}/{}", options.dir, kDroppedFile));
    if (torn == 0) return;
    tf::Log::Warning(
        fmt::format("[Analytics] {} event(s) cut short by the end of an earlier run were dropped", torn));
    CountDropped(torn);
}

bool EventQueue::Append(std::string_view line) {
    const std::string text = fmt::format("{}\n", line);
    std::lock_guard lock(mutex);
    // Checked before DropOldest, so an event that cannot fit into a segment does not push out
    // others first.
    if (text.size() > segmentBytes) {
        tf::Log::Warning(
            fmt::format("[Analytics] an event of {} bytes is too large for the queue; dropped", text.size()));
        CountDropped(1);
        return false;
    }
    DropOldest(text.size());
    if (!OpenSegment(text.size()) || !WriteAll(openFd, text)) {
        if (!writeFailed)
            tf::Log::Warning(
                fmt::format("[Analytics] cannot write the event queue in {}: events are lost", options.dir));
        writeFailed = true;
        // After a failed write the file may end in part of a line. Closing it makes the next
        // Append start a new file, so no later event is joined to that fragment.
        CloseSegment();
        if (!segments.empty() && segments.back().events == 0) segments.pop_back();
        return false;
    }
    writeFailed = false;
    segments.back().events += 1;
    segments.back().bytes += text.size();
    totalBytes += text.size();
    return true;
}

bool EventQueue::OpenSegment(std::size_t lineBytes) {
    if (openFd >= 0) {
        const Segment& open = segments.back();
        // With batchEvents at 100 the 101st event starts a new segment, as does a line that would
        // exceed segmentBytes.
        if (open.events < options.batchEvents && open.bytes + lineBytes <= segmentBytes) return true;
        CloseSegment();
    }
    const std::uint64_t number = nextNumber++;
    openFd = ::open(PathOf(number).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (openFd < 0) return false;
    // Listed only once the file is open, so while openFd is valid, segments.back() is the file it
    // writes to.
    segments.push_back({number, 0, 0});
    return true;
}

void EventQueue::CloseSegment() {
    if (openFd >= 0) ::close(openFd);
    openFd = -1;
}

void EventQueue::DropOldest(std::size_t needed) {
    std::uint64_t events = 0;
    // The limit is tested with the new line included: 1048500 bytes waiting plus 100 exceed
    // 1048576, so the oldest file goes. A sole segment that is still open is spared, because
    // openFd writes to it.
    while (totalBytes + needed > options.maxBytes && !segments.empty() &&
           !(segments.size() == 1 && openFd >= 0)) {
        const Segment oldest = segments.front();
        segments.pop_front();
        std::error_code error;
        fs::remove(PathOf(oldest.number), error);
        totalBytes -= oldest.bytes;
        events += oldest.events;
    }
    if (events == 0) return;
    CountDropped(events);
    tf::Log::Warning(fmt::format("[Analytics] the event queue is full ({} KB): the oldest {} events were "
                                 "dropped ({} so far)",
                                 options.maxBytes / 1024, events, dropped));
}

void EventQueue::CountDropped(std::uint64_t events) {
    dropped += events;
    SaveDropped();
}

void EventQueue::SaveDropped() {
    const std::string path = fmt::format("{}/{}", options.dir, kDroppedFile);
    if (dropped == 0) {
        std::error_code error;
        fs::remove(path, error);
        return;
    }
    files::WriteAtomically(path, std::to_string(dropped), {.flush = false});
}

// The segment stays listed, so the next call returns the same one until Acknowledge. If DropOldest
// removes the file before it is read here, the batch has no lines.
std::optional<EventBatch> EventQueue::Take() {
    EventBatch batch;
    {
        std::lock_guard lock(mutex);
        if (segments.empty()) return std::nullopt;
        if (segments.size() == 1) CloseSegment(); // later events start the next segment
        batch.segment = segments.front().number;
    }
    // The segment is closed: no one writes it any more, so it is read without the lock.
    const std::string text = files::ReadText(PathOf(batch.segment)).value_or("");
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        if (end > start) batch.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // An unterminated last line was cut short by a crash; it was counted when the queue was read.
    std::lock_guard lock(mutex);
    // Taken after the file was read, so drops that happened during the read are reported too.
    batch.dropped = dropped;
    return batch;
}

void EventQueue::Acknowledge(const EventBatch& batch) {
    std::lock_guard lock(mutex);
    const auto found = std::find_if(segments.begin(), segments.end(),
                                    [&](const Segment& s) { return s.number == batch.segment; });
    // DropOldest may have removed the segment during the upload; then only the count is settled.
    if (found != segments.end() && !(openFd >= 0 && &*found == &segments.back())) {
        std::error_code error;
        fs::remove(PathOf(found->number), error);
        totalBytes -= found->bytes;
        segments.erase(found);
    }
    if (batch.dropped > 0) {
        // Only the reported part is subtracted: with 5 in the batch and 7 by now, 2 remain for a
        // later batch.
        dropped -= std::min(dropped, batch.dropped);
        SaveDropped();
    }
}

std::size_t EventQueue::PendingEvents() const {
    std::lock_guard lock(mutex);
    std::size_t events = 0;
    for (const Segment& segment : segments)
        events += segment.events;
    return events;
}

std::uint64_t EventQueue::Dropped() const {
    std::lock_guard lock(mutex);
    return dropped;
}

bool EventQueue::HasFullBatch() const {
    std::lock_guard lock(mutex);
    if (segments.size() > 1) return true;
    // A closed segment is complete however few events it holds, because no more are added to it.
    return segments.size() == 1 && (openFd < 0 || segments.front().events >= options.batchEvents);
}

} // namespace tf
