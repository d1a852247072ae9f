#pragma once
/// IAdService: the advert network the game drives, by format, unit id and network name ("admob",
/// "ironsrc"). Loads are asynchronous; every callback (load result, show events, reward, revenue,
/// app state) runs on the main thread, at a frame update after the call that caused it, never inside
/// that call. Main thread only. An advert is a handle: 0 is none; a destroyed or shown-and-closed
/// handle can no longer be shown.
/// Banner views (banners and medium rectangles) are loaded hidden and stay the game's to show, hide
/// and move until destroyed; natives are loaded assets the game lays out itself and reports back
/// (impression, click). Sizes and positions are in points (density-independent pixels) unless named
/// pixels; custom positions count from the top-left corner of the screen's safe area.

#include "engine/Event.h"
#include "render/DrawList2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// The network's fixed banner positions, in its own numbering.
enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

/// A banner view's size in points; a width of 0 asks for the anchored adaptive banner (the full safe
/// width, the height the network picks for the orientation).
struct AdSize {
    int width = 0, height = 0;
    bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kStandardBanner{320, 50};
inline constexpr AdSize kMediumRectangle{300, 250};
inline constexpr AdSize kAdaptiveBanner{0, 0};

struct AdLoadRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string network = "admob";
    std::string unitId;
    AdSize size{};                                    ///< banner views only
    BannerPosition position = BannerPosition::Bottom; ///< banner views only: where it first sits
};

/// What a loaded native advert carries; the game draws it. Empty texts and null pictures are missing.
struct NativeAdAssets {
    std::string headline, body, callToAction, advertiser, price, store;
    double starRating = 0; ///< 0..5, 0: none
    std::shared_ptr<const ImageData> icon;
    std::vector<std::shared_ptr<const ImageData>> images;
    std::shared_ptr<const ImageData> adChoices;
};

/// Where a banner view is drawn, in pixels from the screen's top-left corner.
struct AdFrame {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The events of a banner view or a native advert while it lives; unset members are not called.
struct AdViewEvents {
    std::function<void(const AdValue&)> paid; ///< once per impression
    std::function<void()> impression;
    std::function<void()> clicked;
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

    // --- banner views and natives ---------------------------------------------------------------
    virtual void SetViewEvents(AdHandle ad, AdViewEvents events) = 0;
    /// Shows or hides a loaded banner view (the first show is its impression).
    virtual void SetBannerVisible(AdHandle ad, bool visible) = 0;
    virtual void MoveBanner(AdHandle ad, BannerPosition position) = 0;
    /// Moves a banner view's top-left corner to (x, y) points from the safe area's top-left.
    virtual void MoveBanner(AdHandle ad, int x, int y) = 0;
    /// The banner view's size in pixels ({0, 0} for none).
    virtual AdSize BannerPixels(AdHandle ad) const = 0;
    /// Where the banner view is now (shown or not), if it exists.
    virtual std::optional<AdFrame> BannerFrame(AdHandle ad) const = 0;
    /// The loaded native advert's assets, or nullptr.
    virtual const NativeAdAssets* NativeAssets(AdHandle ad) const = 0;
    /// The game put the native advert on screen (its impression) or the player tapped it.
    virtual void NativeShown(AdHandle ad) = 0;
    virtual void NativeClicked(AdHandle ad) = 0;
    /// Pixels per point of the screen, and the safe area's width in points (0 when unknown).
    virtual float DeviceScale() const = 0;
    virtual float SafeWidth() const = 0;

    /// Raised on the main thread when the application changes state.
    Event<AppState> OnAppStateChanged;
};

} // namespace tf
