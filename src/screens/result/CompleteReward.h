#pragma once
/// CompleteReward: the gold of one finished race, from the level's base gold, its stars, the flip
/// gold and how many races the player finished before (floats, as the complete screen credits
/// them; whole parts are taken when gold is added). Also the decisions that follow a completion.

#include <cstdint>
#include <string>

namespace Pellam {

struct CompleteReward {
    float levelReward = 0;
    float timeReward = 0; ///< negative for 2 stars below 200 base gold, as the table gives it
    int multiplyAds = 3;
    float totalReward = 0;
    bool adsFree = false; ///< the first completion ever: the multiplied reward is free

    /// `completeCount` is the number of completions before this one; `levelAdsBonus` 0 never
    /// pays five times.
    static CompleteReward Compute(std::int32_t baseGold, int star, std::int32_t coinFlip,
                                  std::int32_t completeCount, std::int32_t levelAdsBonus);
};

/// A float in the general number format: up to 7 significant digits, no thousands separator, no
/// trailing zeros (2100 -> "2100", 412.5 -> "412.5", -25 -> "-25").
std::string FormatGeneral(float value);

/// The next level is odd: the lucky box follows the complete screen.
inline bool LuckyBoxNext(std::int32_t nextLevel) {
    return nextLevel % 2 != 0;
}

/// The rating prompt is due: not asked yet and the next level is the one after `levelRate`.
inline bool RateDue(bool showRate, std::int32_t nextLevel, std::int32_t levelRate) {
    return !showRate && nextLevel == levelRate + 1;
}

} // namespace Pellam
