/*
 * Queues analytics events on disk from the calling threads and uploads them in batches from one
 * worker thread. LogEvent appends a line and BeginFrame supplies frame time and the online state;
 * both wake the worker when Ready holds. The worker takes a batch, posts it without holding the
 * mutex, and Settle then removes it from the queue or schedules a retry. The mutex guards the
 * scheduling state and the statistics, while the queue is also used outside it and must do its own
 * locking.
 */
#include "services/CollectorAnalytics.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "io/Gzip.h"
#include "io/Http.h"
#include "services/AnalyticsEventJson.h"

#include <fmt/format.h>
#include <random>

namespace tf {
namespace {

constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

/// Different in every run, so ids never repeat across runs; a retry reuses the id it was given.
std::string NewRunId() {
    std::random_device device;
    const std::uint64_t high = device(), low = device();
    return fmt::format("{:016x}", (high << 32) ^ low);
}

// Sending the same bytes again would meet the same refusal, so these leave the queue. Other
// failures, such as 503, are retried.
bool RefusedForGood(long status) {
    return status == 400 || status == 413 || status == 415 || status == 422;
}

} // namespace

// The initialisers read this->options because the parameter of the same name has already been
// moved from.
CollectorAnalytics::CollectorAnalytics(CollectorOptions options)
    : options(std::move(options)), queue(this->options.queue), runId(NewRunId()),
      backoff(this->options.backoff, this->options.seed),
      worker([this](std::stop_token stop) { Run(stop); }) {}

CollectorAnalytics::~CollectorAnalytics() {
    // Must be set before the join, or the join could wait for a running upload to time out.
    // request_stop then ends a wait on wake.
    stopping = true; // cuts an upload short
    worker.request_stop();
    if (worker.joinable()) worker.join();
}

std::string CollectorAnalytics::EventLine(std::string_view name,
                                          std::span<const AnalyticsParameter> parameters) {
    const auto wall = options.wallClock ? options.wallClock() : std::chrono::system_clock::now();
    nlohmann::ordered_json line;
    // The counter is atomic, so concurrent callers get different ids, starting at 1 in each run.
    line["id"] = fmt::format("{}-{}", runId, ++sequence);
    line["ts"] = std::chrono::duration_cast<std::chrono::milliseconds>(wall.time_since_epoch()).count();
    // Uses the time of the latest frame, which is 0 before the first one.
    nlohmann::ordered_json event = AnalyticsEventJson(now.load(), name, parameters);
    for (auto& [key, value] : event.items())
        line[key] = std::move(value);
    return DumpEventLine(line);
}

void CollectorAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // The append happens before the mutex is taken, so disk work does not hold up the other users
    // of the lock. An event that was not stored must not start the flush timer.
    if (!queue.Append(EventLine(name, parameters))) return;
    std::lock_guard lock(mutex);
    if (!waitingSince) waitingSince = now.load();
    if (Ready()) wake.notify_one();
}

void CollectorAnalytics::BeginFrame(const Time& time) {
    // Asked before locking, so a slow callback does not block the threads that log.
    const bool up = options.online ? options.online() : true;
    now = time.unscaledTime;
    std::lock_guard lock(mutex);
    online = up;
    // The worker waits without a time limit, so an elapsed flush or retry time is noticed here,
    // once a frame.
    if (Ready()) wake.notify_one();
}

bool CollectorAnalytics::Ready() const {
    const double time = now.load();
    if (!online || time < retryAt) return false;
    if (queue.HasFullBatch()) return true;
    return waitingSince && time - *waitingSince >= options.flushSeconds && queue.PendingEvents() > 0;
}

void CollectorAnalytics::Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(mutex);
            // Returns false when a stop is requested while nothing is ready.
            if (!wake.wait(lock, stop, [this] { return Ready(); })) return;
            if (!queue.HasFullBatch()) waitingSince.reset(); // the open segment goes with this batch
        }
        const std::optional<EventBatch> batch = queue.Take();
        if (!batch) continue;
        // A batch without lines needs no request, but it is still settled so that it leaves the
        // queue.
        const Outcome outcome = batch->lines.empty() ? Outcome::Acknowledged : Upload(*batch);
        if (stopping) return; // cut short: the batch stays queued for the next run
        Settle(*batch, outcome);
    }
}

CollectorAnalytics::Outcome CollectorAnalytics::Upload(const EventBatch& batch) {
    std::string body;
    for (const std::string& line : batch.lines)
        body.append(line).push_back('\n');
    const std::optional<std::string> compressed = Gzip(body);
    if (!compressed) return Outcome::Retry;
    std::vector<std::string> headers = {"Content-Type: application/x-ndjson", "Content-Encoding: gzip"};
    if (batch.dropped > 0) headers.push_back(fmt::format("X-Dropped-Events: {}", batch.dropped));
    HttpOptions http;
    http.timeoutSeconds = options.timeoutSeconds;
    http.maxBytes = kMaxAnswerBytes;
    http.cancel = &stopping;
    const HttpResponse response = HttpPost(options.url, *compressed, headers, http);
    if (response.ok) return Outcome::Acknowledged;
    if (RefusedForGood(response.status)) {
        Log::Warning(fmt::format("[Analytics] {} refused a batch of {} events ({}); it is dropped",
                                 RedactUrl(options.url), batch.lines.size(), response.error));
        return Outcome::Refused;
    }
    // Warns about the first failure in a row only. Reading backoff without the lock works because
    // it is used on the worker thread alone.
    if (backoff.Failures() == 0)
        Log::Warning(
            fmt::format("[Analytics] upload to {} failed ({}); the events stay queued and are retried",
                        RedactUrl(options.url), response.error));
    return Outcome::Retry;
}

void CollectorAnalytics::Settle(const EventBatch& batch, Outcome outcome) {
    std::lock_guard lock(mutex);
    ++stats.uploads;
    switch (outcome) {
    case Outcome::Acknowledged:
        if (backoff.Failures() > 0) Log::Info("[Analytics] uploads go through again");
        queue.Acknowledge(batch);
        stats.delivered += batch.lines.size();
        backoff.Reset();
        break;
    case Outcome::Refused:
        queue.Acknowledge(batch);
        stats.refused += batch.lines.size();
        // A refusal is still an answer from the collector, so the next batch need not wait.
        backoff.Reset();
        break;
    case Outcome::Retry:
        // Counted in frame time. With the default options the third failure in a row gives a wait
        // of 2 to 4 seconds.
        retryAt = now.load() + backoff.Next();
        break;
    }
    progress.notify_all();
}

CollectorAnalytics::Stats CollectorAnalytics::GetStats() const {
    std::lock_guard lock(mutex);
    return stats;
}

// Counts attempts since construction, not since this call; false means the time ran out first.
bool CollectorAnalytics::WaitForUploads(std::uint64_t uploads, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return progress.wait_for(lock, timeout, [&] { return stats.uploads >= uploads; });
}

} // namespace tf
