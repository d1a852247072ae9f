#pragma once
/// IRemoteConfig: settings served remotely over registered defaults. Fetch and activation complete
/// on a worker thread of the service; their callbacks must not touch main-thread state directly.
/// Every operation is thread-safe.

#include "services/ConfigValue.h"

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tf {

struct RemoteDefault {
    std::string key;
    ConfigScalar value;
};

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

/// What the service knows about its latest fetch.
struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{}; ///< UTC; set when throttled
};

class IRemoteConfig {
public:
    using FetchCallback = std::function<void()>;        ///< worker thread; read Info() for the outcome
    using ActivateCallback = std::function<void(bool)>; ///< worker thread; true when new values became active

    virtual ~IRemoteConfig() = default;
    /// Replaces the defaults at once (nothing to wait for).
    virtual void SetDefaults(std::span<const RemoteDefault> defaults) = 0;
    /// Asks the server unless a successful fetch is younger than `cacheExpiration` (zero: always ask).
    /// The fetched values wait for ActivateAsync; earlier ones stay in force until then.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) = 0;
    virtual void ActivateAsync(ActivateCallback done) = 0;
    virtual FetchInfo Info() const = 0;
    /// The activated server value, else the default, else an empty Static value.
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};

} // namespace tf
