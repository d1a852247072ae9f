#pragma once
/// IHouseAdPresenter: puts the local advert network's own adverts on screen. The game supplies it
/// (it knows what to advertise); the network tells it what to show and hears when the viewer is
/// done. Main thread only.

#include "services/AdService.h"

#include <functional>
#include <string>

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

} // namespace tf
