/*
 * Copies the filled reward tables on waking, applies the session seed if one is set, and draws
 * uniform slot indices.
 */
#include "screens/rewards/IGacha.h"

namespace Pellam {

void IGacha::Awake() {
    // An empty table is skipped, leaving the copy as it was.
    if (!gachaData.listItems.empty()) rewards = gachaData;
    if (!gachaCustomData.listItems.empty()) rewardsGachaCustom = gachaCustomData;
    lstReward.clear();
    if (sessionSeed) random.seed(*sessionSeed);
}

void IGacha::Start() {
    if (InitAtStart) InitGacha();
}

int IGacha::RandomIndex(std::size_t count) {
    // Both bounds are inclusive; a count of 0 would wrap to the largest size_t.
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    return static_cast<int>(pick(random));
}

} // namespace Pellam
