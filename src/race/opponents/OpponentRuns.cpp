/*
 * Turns one recorded run into several opponents by stretching its time marks and pairing each copy
 * with a profile.
 */
#include "race/opponents/OpponentRuns.h"

#include <algorithm>

namespace Pellam {

GhostData AtPace(const GhostData& run, float timeFactor) {
    GhostData paced = run;
    if (paced.ghostShots.empty()) return paced;
    const float start = paced.ghostShots.front().timeMark;
    // Only the distance from the first mark is scaled: with start 200 and factor 0.96, a mark of
    // 1200 becomes 1160.
    for (GhostShot& shot : paced.ghostShots)
        shot.timeMark = start + (shot.timeMark - start) * timeFactor;
    return paced;
}

std::vector<RaceOpponent> MakeOpponents(const GhostData& run, const std::vector<FakePlayerBase>& profiles) {
    std::vector<RaceOpponent> opponents;
    if (run.ghostShots.empty()) return opponents;
    // Profile i gets pace i, so the order of the profiles decides who rides quickest.
    const std::size_t count = std::min(profiles.size(), kOpponentPaces.size());
    for (std::size_t i = 0; i < count; ++i)
        opponents.push_back({profiles[i].name, profiles[i].avatar, AtPace(run, kOpponentPaces[i])});
    return opponents;
}

} // namespace Pellam
