#pragma once
// Ease: the standard named easing curves and the process-wide defaults new tweens take.

#include <optional>
#include <string_view>

namespace tf {

/// Named easing curves, in their usual families (In, Out, InOut).
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Overshoot of Back eases (and amplitude of Elastic ones) unless set otherwise.
inline constexpr float kStandardOvershoot = 1.70158f;

/// Eased progress for `t` in [0, 1] (clamped): 0 at t = 0 and 1 at t = 1 for every curve.
/// `overshoot` is the overshoot of Back eases and the amplitude of Elastic eases (below 1 counts as 1);
/// `period` is the Elastic period, 0 for the curve's usual one.
float Evaluate(Ease ease, float t, float overshoot, float period);

/// Evaluate with the process-wide default overshoot and the usual Elastic period.
float Evaluate(Ease ease, float t);

/// Process-wide defaults, copied into each tween when it is created (so changing them leaves running
/// tweens as they are). Main thread. Defaults: overshoot kStandardOvershoot, ease OutQuad.
float DefaultOvershoot();
void SetDefaultOvershoot(float overshoot);
Ease DefaultEase();
void SetDefaultEase(Ease ease);

/// The curve's name as written in layout data ("OutBack"); FromName is exact and case-sensitive.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace tf
