#pragma once
/// Thinning a recorded run into a built-in ghost: every `every`-th shot (the first and the last
/// always kept), time marks rebased to 0 and rounded to 1 ms, positions to 1 cm, rotations to
/// 1e-3: what the eye cannot tell from the run.

#include "data/records/GhostData.h"

namespace Pellam {

GhostData ThinGhost(const GhostData& run, int every);

} // namespace Pellam
