/*
 * Turns the figures of one finished race into its gold and picks the multiplier of the offer; it
 * is pure arithmetic on the arguments.
 */
#include "screens/result/CompleteReward.h"

#include <algorithm>
#include <fmt/format.h>

namespace Pellam {

namespace {

// With 300 base gold, three stars give 150, two give 50, and one gives 0, since only the last case
// is clamped.
float TimeBonus(float levelReward, int star) {
    const float half = levelReward * 0.5f;
    if (star >= 3) return half;
    if (star == 2) return half - 100;
    return std::max(half - 200, 0.0f);
}

} // namespace

CompleteReward CompleteReward::Compute(std::int32_t baseGold, int star, std::int32_t coinFlip,
                                       std::int32_t completeCount, std::int32_t levelAdsBonus) {
    CompleteReward reward;
    reward.adsFree = completeCount <= 0;
    reward.levelReward = static_cast<float>(baseGold);
    reward.timeReward = TimeBonus(reward.levelReward, star);
    // The zero test must precede the remainder, which would otherwise divide by zero. With
    // levelAdsBonus 4, counts 4 and 8 pay five times.
    const bool bonusRace = completeCount >= 1 && levelAdsBonus != 0 && completeCount % levelAdsBonus == 0;
    reward.multiplyAds = bonusRace ? 5 : 3;
    reward.totalReward = reward.levelReward + reward.timeReward + static_cast<float>(coinFlip);
    return reward;
}

std::string FormatGeneral(float value) {
    // {:.7g} switches to exponents from 1e7 on, as the general format does.
    std::string text = fmt::format("{:.7g}", value);
    if (text == "-0") text = "0";
    return text;
}

} // namespace Pellam
