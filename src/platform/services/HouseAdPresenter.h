#pragma once
/// IHouseAdPresenter: puts the local advert network's own adverts on screen. The game supplies it
/// (it knows what to advertise); the network tells it what to show and hears when the viewer is
/// done. Main thread only.

#include "services/AdService.h"

#include <functional>
#include <string>
#include <string_view>

namespace tf {

struct HouseAdRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    float countdownSeconds = 5; ///< before the close button appears (rewarded: until the reward)
};

class IHouseAdPresenter {
public:
    /// (rewardEarned): the viewer closed the advert; rewardEarned only for a rewarded one that ran
    /// its countdown out.
    using Done = std::function<void(bool rewardEarned)>;

    virtual ~IHouseAdPresenter() = default;
    /// Shows a full-screen advert over everything; `done` is called once, when it is closed.
    virtual void Present(const HouseAdRequest& request, Done done) = 0;
    /// Takes the advert off screen without calling `done` (the network destroyed it).
    virtual void Dismiss() = 0;
};

/// A banner view the network wants drawn, in pixels from the screen's top-left corner.
struct HouseBannerView {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
};

/// Draws the local network's banner views and makes up its native adverts. The game supplies it.
/// Main thread only.
class IHouseAdViews {
public:
    using Click = std::function<void()>;

    virtual ~IHouseAdViews() = default;
    /// Draws, moves, shows or hides the banner view `ad`; a tap on it calls `clicked`.
    virtual void PlaceBanner(AdHandle ad, const HouseBannerView& view, Click clicked) = 0;
    virtual void RemoveBanner(AdHandle ad) = 0;
    /// The assets of a native advert for `unitId`, the `serial`-th native of the run.
    virtual NativeAdAssets NativeCreative(std::string_view unitId, int serial) = 0;
};

} // namespace tf
