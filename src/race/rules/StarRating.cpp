/*
 * Grades a finish time against two inclusive limits, taken from the time limit or the par time.
 */
#include "race/rules/StarRating.h"

#include "data/records/RemoteConfig.h"

namespace Pellam {

int StarRating(float t, const RemoteConfig& remote, std::int32_t baseTime) {
    if (remote.UseTimeUp) {
        const float v = remote.TimeUpValue;
        // With a limit of 30, 15 still earns three stars and 20 earns two.
        if (t <= v * 0.5f) return 3;
        return t <= (v + v) / 3.0f ? 2 : 1;
    }
    const float b = static_cast<float>(baseTime);
    if (t <= b + time3Star) return 3;
    return t <= b + time2Star ? 2 : 1;
}

} // namespace Pellam
