/*
 * Runs fetches and activations one at a time on a single worker thread, while callers only queue
 * work or read state under the mutex. A fetch waits in `delayed` until BeginFrame sees its time
 * come, or goes straight to the queue when no delay is configured; RunFetch then stores the result
 * in `fetched`. ActivateAsync moves `fetched` into `active`, which GetValue searches before
 * `defaults`. Callbacks run on the worker with the mutex released, so they may call back into this
 * object.
 */
#include "services/LocalRemoteConfig.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "io/Files.h"
#include "io/Http.h"

#include <filesystem>
#include <fmt/format.h>

namespace tf {
namespace {

constexpr std::string_view kTag = "[Firebase Remote] ";
constexpr std::string_view kDocumentName = "remote_config.json";

FetchInfo Failed(FetchFailureReason reason) {
    FetchInfo info;
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = reason;
    return info;
}

} // namespace

LocalRemoteConfig::LocalRemoteConfig(LocalRemoteOptions options) : options(std::move(options)) {
    // The parameter shares its name with the member and has been moved from, so `this->` is needed
    // to reach the stored options.
    if (!this->options.wallClock) this->options.wallClock = [] { return std::chrono::system_clock::now(); };
    worker = std::jthread([this](std::stop_token stop) { Run(stop); });
}

LocalRemoteConfig::~LocalRemoteConfig() {
    // Two signals are needed: the stop token wakes an idle worker, while the flag is what HttpGet
    // is given to watch during a download.
    stopping = true; // also cuts a running download short
    worker.request_stop();
    worker.join();
}

// --- calls from the game -------------------------------------------------------------------------

void LocalRemoteConfig::SetDefaults(std::span<const RemoteDefault> newDefaults) {
    std::lock_guard lock(mutex);
    defaults.clear();
    // When a key occurs twice, the later entry wins.
    for (const RemoteDefault& entry : newDefaults)
        defaults.insert_or_assign(entry.key, ToConfigText(entry.value));
}

void LocalRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) {
    // Connectivity is sampled here on the calling thread and stored in the request, so the worker
    // never calls `online`; a change during the delay does not alter the outcome. The call is made
    // before locking, which keeps foreign code outside the mutex.
    const bool online = !options.online || options.online();
    std::lock_guard lock(mutex);
    FetchRequest request{frameTime, cacheExpiration, online, std::move(done)};
    if (options.behaviour.delaySeconds <= 0) {
        Post([this, request = std::move(request)]() mutable { RunFetch(request); });
    } else {
        // With a frame time of 10 and a delay of 2, the request falls due at the first frame whose
        // time is at least 12.
        delayed.push_back({frameTime + options.behaviour.delaySeconds, std::move(request)});
    }
}

void LocalRemoteConfig::ActivateAsync(ActivateCallback done) {
    std::lock_guard lock(mutex);
    // The swap is queued rather than done here, so it follows any fetch already handed to the
    // worker. A fetch still in its delay is not waited for.
    Post([this, done = std::move(done)] {
        bool activated = false;
        {
            std::lock_guard inner(mutex);
            if (hasFetched) {
                // The whole set is replaced, not merged: a key absent from the new values falls
                // back to its default. Clearing `hasFetched` makes a second activation report
                // false until another fetch delivers values.
                active = std::exchange(fetched, {});
                hasFetched = false;
                activated = true;
            }
        }
        if (done) done(activated);
    });
}

FetchInfo LocalRemoteConfig::Info() const {
    std::lock_guard lock(mutex);
    return info;
}

ConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex);
    if (auto found = active.find(key); found != active.end()) return {found->second, ValueSource::Remote};
    if (auto found = defaults.find(key); found != defaults.end())
        return {found->second, ValueSource::Default};
    return {};
}

// --- frame clock and worker ----------------------------------------------------------------------

void LocalRemoteConfig::BeginFrame(const Time& time) {
    std::lock_guard lock(mutex);
    frameTime = time.unscaledTime;
    // Entries not yet due are collected apart and keep their order; due ones are posted in the
    // order they were requested.
    std::vector<Delayed> waiting;
    for (Delayed& entry : delayed) {
        if (entry.dueAt > frameTime)
            waiting.push_back(std::move(entry));
        else
            Post([this, request = std::move(entry.request)]() mutable { RunFetch(request); });
    }
    delayed = std::move(waiting);
}

bool LocalRemoteConfig::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    // Both conditions matter, because Run takes a task off the queue before executing it: an empty
    // queue alone could still mean work in progress.
    return idle.wait_for(lock, timeout, [this] { return tasks.empty() && !busy; });
}

void LocalRemoteConfig::Post(std::function<void()> task) {
    tasks.push_back(std::move(task));
    wake.notify_one();
}

void LocalRemoteConfig::Run(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (true) {
        // Wakes for a task or a stop request. The stop is tested first afterwards, so tasks still
        // queued at shutdown are dropped.
        wake.wait(lock, stop, [this] { return !tasks.empty(); });
        if (stop.stop_requested()) return;
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        busy = true;
        // Tasks lock the same non-recursive mutex, so running one with the lock held would
        // deadlock.
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            // A standard exception from a callback is logged here; leaving the thread function, it
            // would terminate the program.
            Log::Error(fmt::format("{}a completion failed: {}", kTag, e.what()));
        }
        lock.lock();
        busy = false;
        idle.notify_all();
    }
}

// Fetch works without holding the lock during the download or file read; only storing the outcome
// needs it. `info` is updated before `done` runs, so the callback can read this fetch's result.
void LocalRemoteConfig::RunFetch(FetchRequest& request) {
    Outcome outcome = Fetch(request);
    {
        std::lock_guard lock(mutex);
        info = outcome.info;
        // Without values, earlier fetched ones stay available for activation and the cache age is
        // unchanged.
        if (outcome.values) {
            fetched = std::move(*outcome.values);
            hasFetched = true;
            // The age counts from the request, not from its completion: requested at 10 and
            // finished at 15, a success with a 60 second expiration is fresh until 70.
            lastSuccessAt = request.startedAt;
        }
    }
    if (request.done) request.done();
}

// --- one fetch -----------------------------------------------------------------------------------

LocalRemoteConfig::Outcome LocalRemoteConfig::Fetch(const FetchRequest& request) {
    {
        std::lock_guard lock(mutex);
        const bool fresh =
            request.cacheExpiration.count() > 0 && lastSuccessAt &&
            request.startedAt - *lastSuccessAt < static_cast<double>(request.cacheExpiration.count());
        // A cache hit repeats the current info and carries no values, so nothing is overwritten.
        if (fresh) return {info, std::nullopt};
    }
    if (!request.online) {
        Log::Info(fmt::format("{}no network: the fetch fails", kTag));
        return {Failed(FetchFailureReason::Error), std::nullopt};
    }
    switch (options.behaviour.outcome) {
    case RemoteOutcome::FailureThrottled: {
        FetchInfo throttled = Failed(FetchFailureReason::Throttled);
        throttled.throttledEndTime = options.wallClock() + ThrottlePeriod;
        return {throttled, std::nullopt};
    }
    case RemoteOutcome::FailureError:
        return {Failed(FetchFailureReason::Error), std::nullopt};
    case RemoteOutcome::Pending: {
        FetchInfo pending;
        pending.lastFetchStatus = LastFetchStatus::Pending;
        return {pending, std::nullopt};
    }
    case RemoteOutcome::Success:
        break;
    }
    std::optional<RemoteValues> values = LoadServerValues();
    if (!values) return {Failed(FetchFailureReason::Error), std::nullopt};
    FetchInfo success;
    success.lastFetchStatus = LastFetchStatus::Success;
    return {success, std::move(values)};
}

// Sources in order of precedence: inline values, then the address, then the data directory. An
// empty map counts as a successful answer; nullopt makes the fetch fail.
std::optional<RemoteValues> LocalRemoteConfig::LoadServerValues() {
    if (options.behaviour.values) return options.behaviour.values;
    if (!options.behaviour.url.empty()) return LoadFromUrl();
    return LoadFromDataDir();
}

std::optional<RemoteValues> LocalRemoteConfig::LoadFromUrl() {
    // Log lines use the redacted form; the full address goes only to the request.
    const std::string where = RedactUrl(options.behaviour.url);
    const HttpResponse response =
        HttpGet(options.behaviour.url, {options.behaviour.timeoutSeconds, MaxDocumentBytes, &stopping});
    if (!response.ok) {
        Log::Warning(fmt::format("{}fetch from {} failed: {}", kTag, where, response.error));
        return std::nullopt;
    }
    std::string error;
    std::optional<RemoteValues> values = ParseRemoteValues(response.body, error);
    if (!values) Log::Warning(fmt::format("{}the answer from {} was refused: {}", kTag, where, error));
    return values;
}

std::optional<RemoteValues> LocalRemoteConfig::LoadFromDataDir() {
    if (options.dataDir.empty()) return RemoteValues{};
    const std::string path = fmt::format("{}/{}", options.dataDir, kDocumentName);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return RemoteValues{}; // no server values
    // The size is checked before reading, so an oversized document is never loaded into memory. If
    // the size query fails, `reason` keeps its initial text.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::string reason = "cannot be read";
    std::optional<RemoteValues> values;
    if (!error && size > MaxDocumentBytes)
        reason = fmt::format("larger than {} bytes", MaxDocumentBytes);
    else if (const std::optional<std::string> text = files::ReadText(path); !error && text)
        values = ParseRemoteValues(*text, reason);
    if (!values) Log::Warning(fmt::format("{}{} was refused: {}", kTag, path, reason));
    return values;
}

} // namespace tf
