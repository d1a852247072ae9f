#pragma once
/// LocalRemoteConfig: the desktop stand-in of the remote configuration service.
/// Supports: defaults; fetches that complete on the service's own worker thread after the
/// configured delay of unscaled frame time (the engine must drive it as a system), with the
/// configured outcome (success, failure throttled or error, pending) or a failure without network;
/// server values given inline, fetched from an http(s) address with a time-out, or read from
/// DATA_DIR/remote_config.json; activation of the last fetched values, which stay in force
/// across later failed fetches. Not supported: persisting fetched values between runs.

#include "engine/EngineSystem.h"
#include "services/RemoteConfigService.h"
#include "services/ServicesConfig.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tf {

struct LocalRemoteOptions {
    RemoteStandInConfig behaviour;
    std::string dataDir;          ///< where remote_config.json is looked for; empty: nowhere
    std::function<bool()> online; ///< asked when a fetch starts; none: always online
    std::function<std::chrono::system_clock::time_point()> wallClock; ///< none: the system clock
};

class LocalRemoteConfig final : public IRemoteConfig, public EngineSystem {
public:
    static constexpr std::chrono::hours ThrottlePeriod{1};
    static constexpr std::size_t MaxDocumentBytes = 256 * 1024;

    explicit LocalRemoteConfig(LocalRemoteOptions options);
    /// Stops the worker: queued work is dropped uncalled; running work ends first (a download is cut short).
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    void SetDefaults(std::span<const RemoteDefault> defaults) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) override;
    void ActivateAsync(ActivateCallback done) override;
    FetchInfo Info() const override;
    ConfigValue GetValue(std::string_view key) const override;

    /// Hands fetches whose delay has passed to the worker.
    void BeginFrame(const Time& time) override;

    /// Blocks until the worker has nothing queued or running (fetches still in their delay do not
    /// count), at most `timeout`. For tests and shutdown; false on time-out.
    bool WaitIdle(std::chrono::milliseconds timeout);

private:
    struct FetchRequest {
        double startedAt = 0; ///< unscaled frame time
        std::chrono::seconds cacheExpiration{};
        bool online = true;
        FetchCallback done;
    };
    struct Delayed {
        double dueAt = 0;
        FetchRequest request;
    };
    struct Outcome {
        FetchInfo info;
        std::optional<RemoteValues> values;
    };

    void Post(std::function<void()> task); // call with the lock held
    void Run(std::stop_token stop);
    void RunFetch(FetchRequest& request);
    Outcome Fetch(const FetchRequest& request);
    std::optional<RemoteValues> LoadServerValues();
    std::optional<RemoteValues> LoadFromUrl();
    std::optional<RemoteValues> LoadFromDataDir();

    LocalRemoteOptions options;
    std::atomic<bool> stopping = false;

    mutable std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> tasks;
    std::vector<Delayed> delayed;
    bool busy = false;
    double frameTime = 0;
    RemoteValues defaults, fetched, active;
    bool hasFetched = false;
    std::optional<double> lastSuccessAt;
    FetchInfo info;

    std::jthread worker; // last: started after, and joined before, everything it uses
};

} // namespace tf
