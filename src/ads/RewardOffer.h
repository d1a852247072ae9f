#pragma once
/// RewardOffer: a screen's side of rewarded videos. While it listens (the screen's OnEnable to
/// OnDisable), a video of one of `reasons` that was watched to the end runs `onReward(reason)`; a
/// video closed early, or one asked for by another screen, does nothing. `Ask` requests a video
/// from the registered advert service; while there is none, `withoutAdverts` says what the screen
/// does: grant the reward at once, or nothing.

#include "ads/RewardedAdverts.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace Pellam {

class RewardOffer {
public:
    enum class WithoutAdverts { GrantAtOnce, Nothing };
    using OnReward = std::function<void(ADTYPE)>;

    RewardOffer(std::initializer_list<ADTYPE> reasons, OnReward onReward);
    ~RewardOffer() { Stop(); }
    RewardOffer(const RewardOffer&) = delete;
    RewardOffer& operator=(const RewardOffer&) = delete;

    /// Listens to the advert service registered now (again: no double subscription).
    void Listen();
    void Stop();
    /// The advert service this offer listens to, or nullptr.
    RewardedAdverts* service() const { return adverts; }

    void Ask(ADTYPE reason, WithoutAdverts withoutAdverts) const;

private:
    bool Wants(ADTYPE reason) const;

    std::vector<ADTYPE> reasons;
    OnReward onReward;
    RewardedAdverts* adverts = nullptr;
};

} // namespace Pellam
