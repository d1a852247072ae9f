#pragma once
/// IFirebaseApp: the services' common app. Its dependency check answers asynchronously, on the
/// main thread; the default app is created the first time it is touched after an available check.

#include <functional>
#include <optional>
#include <string_view>

namespace tf {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// The printable name ("Available", "UnavailableMissing", ...).
std::string_view DependencyStatusName(DependencyStatus status);
/// The status with that printable name, or nullopt.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

class IFirebaseApp {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    virtual ~IFirebaseApp() = default;
    /// Checks (on a phone: fixes) what the SDK needs; `done` runs later, on the main thread.
    virtual void CheckAndFixDependenciesAsync(DependencyCallback done) = 0;
    /// Touches the default app, creating it on first use. Main thread.
    virtual void EnsureDefaultInstance() = 0;
};

} // namespace tf
