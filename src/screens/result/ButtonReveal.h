#pragma once
/// The reveal of the continue and replay choices on the fail and time-up screens: the replay
/// button hides, 1.5 s later the continue button starts to pulse, 2 s after that the replay button
/// shows (3.5 s in all, game time). Either may be empty.

#include "engine/Routine.h"

namespace tf {
class PropertyAnimator;
class SceneObject;
} // namespace tf

namespace Pellam {

inline constexpr float kRevealPulseAfter = 1.5f;  ///< seconds
inline constexpr float kRevealReplayAfter = 2.0f; ///< seconds after the pulse

tf::Routine AnimButton(tf::PropertyAnimator* continuePulse, tf::SceneObject* replay);

} // namespace Pellam
