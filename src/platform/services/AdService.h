#pragma once
/// IAdService: the advert network the game drives, by format, unit id and network name ("admob",
/// "ironsrc"). Loads are asynchronous; every callback (load result, show events, reward, revenue,
/// app state) runs on the main thread, at a frame update after the call that caused it, never inside
/// that call. Main thread only. An advert is a handle: 0 is none; a destroyed or shown-and-closed
/// handle can no longer be shown.

#include "engine/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MediumRectangle, Native };
inline constexpr int kAdFormatCount = 6;

/// The name a services file and the logs use for a format ("interstitial", "rewarded", "appOpen",
/// "banner", "mrec", "native").
std::string_view AdFormatName(AdFormat format);
std::optional<AdFormat> ParseAdFormat(std::string_view name);

using AdHandle = std::uint64_t;

struct AdError {
    std::string code;    ///< machine-readable: "no-fill", "network-error", "internal-error", ...
    std::string message; ///< for the log
};

/// Revenue of one impression.
struct AdValue {
    std::int64_t valueMicros = 0; ///< currency units x 1,000,000
    std::string currencyCode = "USD";
};

/// The application moving to the foreground (the player came back) or the background.
enum class AppState { Foreground, Background };

struct AdLoadRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string network = "admob";
    std::string unitId;
};

/// The events of one show; unset members are not called. `closed` or `failedToShow` ends a show.
struct AdShowCallbacks {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> rewardEarned; ///< rewarded adverts watched to the end, before `closed`
    std::function<void(const AdValue&)> paid;
};

class IAdService {
public:
    using InitCallback = std::function<void()>;
    /// (advert, error): the advert on success (error empty), 0 and the error on failure.
    using LoadCallback = std::function<void(AdHandle, const std::optional<AdError>&)>;

    virtual ~IAdService() = default;

    virtual void Initialize(InitCallback done) = 0;
    virtual void Load(const AdLoadRequest& request, LoadCallback done) = 0;
    /// Loaded, not yet shown and not destroyed.
    virtual bool CanShow(AdHandle ad) const = 0;
    /// Shows a loaded advert; an advert that cannot be shown reports `failedToShow`.
    virtual void Show(AdHandle ad, AdShowCallbacks callbacks) = 0;
    /// Forgets the advert (taking it off screen if it is up, without callbacks). 0 is ignored.
    virtual void Destroy(AdHandle ad) = 0;

    /// Raised on the main thread when the application changes state.
    Event<AppState> OnAppStateChanged;
};

} // namespace tf
