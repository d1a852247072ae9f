#pragma once
/// CollectorAnalytics: the analytics client of a real collector.
/// Supports: every event is written at once to a bounded on-disk queue (EventQueue) as
///   {"id":"5f0c...-17","ts":1718020800123,"t":12.34,"name":"Level_all_start","params":{...}}
/// (id: unique per event, the same in every retry; ts: wall-clock UTC milliseconds; t, name, params
/// as in analytics.jsonl); a worker thread uploads batches as gzip NDJSON POSTs to the collector
/// URL, while online only, when a batch is full or its first event has waited `flushSeconds` of
/// unscaled frame time. A 2xx answer acknowledges the batch (only then it leaves the queue);
/// 400, 413, 415 and 422 refuse it for good (it is dropped, counted and logged); anything else,
/// a time-out or no answer, retries the same batch after an exponential back-off with jitter.
/// Events dropped from the queue are reported in the header "X-Dropped-Events".
/// Not supported: Retry-After, user properties, consent of the player (the game decides what it sends).
/// The engine must drive it as a system (frame time and the network switch); nothing is sent
/// before its first frame.

#include "engine/EngineSystem.h"
#include "services/AnalyticsService.h"
#include "services/Backoff.h"
#include "services/EventQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

namespace tf {

struct CollectorOptions {
    std::string url; ///< http(s) address of the collector
    EventQueueOptions queue;
    float timeoutSeconds = 10; ///< one upload, connection included
    double flushSeconds = 5;   ///< longest wait of a batch that is not full
    BackoffOptions backoff;
    std::uint64_t seed = std::random_device{}(); ///< the jitter of the back-off
    std::function<bool()> online;                ///< asked every frame on the main thread; none: online
    std::function<std::chrono::system_clock::time_point()> wallClock; ///< none: the system clock
};

class CollectorAnalytics final : public IAnalytics, public EngineSystem {
public:
    explicit CollectorAnalytics(CollectorOptions options);
    /// Stops the worker; an upload under way is cut short and its batch stays queued.
    ~CollectorAnalytics() override;
    CollectorAnalytics(const CollectorAnalytics&) = delete;
    CollectorAnalytics& operator=(const CollectorAnalytics&) = delete;

    /// Any thread. Never waits on the network.
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    /// Main thread: the frame time and the network switch for the worker.
    void BeginFrame(const Time& time) override;

    struct Stats {
        std::uint64_t uploads = 0;   ///< attempts finished, whatever their outcome
        std::uint64_t delivered = 0; ///< events acknowledged
        std::uint64_t refused = 0;   ///< events in batches the collector refused for good
    };
    Stats GetStats() const;
    const EventQueue& Queue() const { return queue; }
    /// Blocks until at least `uploads` attempts have finished, at most `timeout`. For tests.
    bool WaitForUploads(std::uint64_t uploads, std::chrono::milliseconds timeout);

private:
    enum class Outcome { Acknowledged, Refused, Retry };

    std::string EventLine(std::string_view name, std::span<const AnalyticsParameter> parameters);
    bool Ready() const; // lock held
    void Run(std::stop_token stop);
    Outcome Upload(const EventBatch& batch);
    void Settle(const EventBatch& batch, Outcome outcome);

    CollectorOptions options;
    EventQueue queue;
    std::atomic<bool> stopping = false;
    std::atomic<double> now = 0;
    std::atomic<std::uint64_t> sequence = 0;
    std::string runId;

    mutable std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable progress;
    bool online = false;                ///< until the first frame tells
    std::optional<double> waitingSince; ///< frame time of the oldest event not yet taken
    double retryAt = 0;
    Backoff backoff;
    Stats stats;

    std::jthread worker; // last: started after, and joined before, everything it uses
};

} // namespace tf
