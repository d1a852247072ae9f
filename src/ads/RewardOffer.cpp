/*
 * Subscribes to reward results under its own address, which is also the key Stop removes by, and
 * passes on finished videos whose reason it wants; Ask can request a video without a subscription,
 * but the result then does not arrive here.
 */
#include "ads/RewardOffer.h"

#include <algorithm>

namespace Pellam {

RewardOffer::RewardOffer(std::initializer_list<ADTYPE> reasons, OnReward onReward)
    : reasons(reasons), onReward(std::move(onReward)) {}

void RewardOffer::Listen() {
    Stop();
    adverts = RewardedAdverts::Instance;
    // With no service yet, the offer hears nothing until Listen is called again.
    if (!adverts) return;
    adverts->OnRewardComplete.Add(
        [this](bool isDone, ADTYPE reason) {
            if (isDone && Wants(reason)) onReward(reason);
        },
        this);
}

void RewardOffer::Stop() {
    // A service that went away took its subscriptions with it.
    if (adverts && adverts == RewardedAdverts::Instance) adverts->OnRewardComplete.RemoveAll(this);
    adverts = nullptr;
}

void RewardOffer::Ask(ADTYPE reason, WithoutAdverts withoutAdverts) const {
    if (RewardedAdverts* service = RewardedAdverts::Instance) return service->ShowReward(reason);
    if (withoutAdverts == WithoutAdverts::GrantAtOnce) onReward(reason);
}

bool RewardOffer::Wants(ADTYPE reason) const {
    return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}

} // namespace Pellam
