#pragma once
/// The level's best time after a finish: the run becomes the best when there was none or it is
/// faster. A stored best that is no time (negative, not finite) is read as none; a run that is no
/// time keeps the stored best and beats nothing. `Line` says it for the complete screen.

#include <string>

namespace Pellam {

struct BestTime {
    float best = 0;      ///< the level's best after this run; 0: none
    float run = 0;       ///< this run's time
    bool beaten = false; ///< this run set the best (also the first finish)

    static BestTime Record(float storedBest, float run);
    /// "New best time: 00:21:26", or "Best time: 00:21:26. This run: 00:22:75"; empty with no best.
    std::string Line() const;
};

} // namespace Pellam
