#pragma once
/// Wallet: the one place that changes what the player owns: gold, blueprint cards, the adverts
/// watched toward an advert price, and prizes of the reward tables. Sums saturate at the int32
/// range instead of wrapping; gold arrives as whole coins (a float amount is truncated and clamped,
/// NaN gives nothing). Every change saves once and raises OnGold once for gold that moved, which the
/// main scene hands to analytics. Lives in the data service; main thread only.

#include "data/catalogue/RewardModel.h"
#include "data/records/Saturating.h"
#include "engine/Event.h"

#include <cstdint>

namespace Pellam {

class DataManager;

class Wallet {
public:
    explicit Wallet(DataManager& data) : data(data) {}

    /// Gold won since the garage's gold counter last finished counting: the garage counts it up.
    float goldWinLevel = 0;
    /// (amount, earned): gold that came in (true) or went out (false).
    tf::Event<std::int64_t, bool> OnGold;

    std::int32_t Gold() const;
    /// Adds `amount` gold (nothing for 0 or less) and, with `countUp`, as much to `goldWinLevel`.
    /// Returns what was added (less than asked at the balance's top).
    std::int32_t GrantGold(std::int64_t amount, bool countUp = false);
    /// Takes `amount` gold when the balance has it; otherwise changes nothing and returns false.
    bool TrySpendGold(std::int32_t amount);
    /// One prize of a reward table: GOLD adds gold; CARD adds blueprints to its target bike, rider
    /// or helmet; CAR, CHARACTER, HELMET and WHEEL unlock that thing. Unknown targets log and grant
    /// nothing. Returns whether anything was granted.
    bool Grant(const RewardModel& reward, bool countUp = false);
    /// One more advert watched toward an advert price kept in `watched`; returns the new count.
    std::int32_t CountAdvert(std::int32_t& watched);
    /// The blueprints kept in `cards` pay for an unlock: they are used up.
    void SpendCards(std::int32_t& cards);

    /// Whole coins of a float amount: truncated, clamped to the int32 range, 0 for NaN.
    static std::int64_t WholeGold(double amount);

private:
    bool GrantCards(REWARD_TYPE target, std::int32_t id, std::int32_t cards);
    bool Unlock(REWARD_TYPE type, std::int32_t id);

    DataManager& data;
};

} // namespace Pellam
