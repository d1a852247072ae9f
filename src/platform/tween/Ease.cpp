/*
 * Maps a tween's progress to eased progress and holds the process-wide default ease and overshoot.
 * Evaluate settles both ends itself and passes only values strictly between 0 and 1 to
 * EvaluateCurve, whose formulas count on that range. EvaluateCurve picks a formula by ease and
 * leaves the power curves to EvaluatePolynomial, which derives the exponent from the order of the
 * enum. The name functions depend on that order too.
 */
#include "tween/Ease.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>

namespace tf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;

// Relaxed access is enough because each value stands alone and guards no other data. The two are
// not updated together, so a reader may see one changed and the other not yet.
std::atomic<float> defaultOvershoot{kStandardOvershoot};
std::atomic<Ease> defaultEase{Ease::OutQuad};

// Entry i names enum value i, so the order must match Ease exactly. Linear plus ten families of
// three makes 31.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Four parabolas that meet at 1, each dip shallower than the last. As n equals d * d, the first
// reaches 1 at t = 1 / d; the second falls to 0.75 at 1.5 / d and is back at 0.25 + 0.75 = 1 at 2
// / d. Changing one constant alone would open gaps between the pieces.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Phase shift that makes the elastic wave start at the rest value for this amplitude.
float ElasticShift(float& amplitude, float period) {
    // asin has no result above 1, so a smaller amplitude is raised to 1, also in the caller's
    // variable, which its formula uses next. The shift is then a quarter period, because asin(1)
    // is a quarter turn.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

// At t = 1 the shifted sine equals -1 / amplitude, so the product comes to 1 whatever the
// amplitude; without the shift the curve would miss its end value.
float InElastic(float t, float amplitude, float period) {
    if (period == 0.0f) period = 0.3f;
    const float s = ElasticShift(amplitude, period);
    t -= 1.0f;
    return -(amplitude * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (period == 0.0f) period = 0.3f;
    const float s = ElasticShift(amplitude, period);
    return amplitude * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (period == 0.0f) period = 0.3f * 1.5f;
    const float s = ElasticShift(amplitude, period);
    // t now runs from -1 to 1: the wave grows before 0 and fades after it. Both formulas give 0.5
    // at 0, so the halves join.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * (amplitude * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / period));
    return amplitude * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1.0f;
}

// After doubling, t runs from 0 to 2. Both pieces give 0.5 at t = 1 whatever s is, so changing the
// 1.525 factor alters the swing but not the join.
float InOutBack(float t, float overshoot) {
    const float s = overshoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
    return t < 0.5f ? 0.5f * Power(2.0f * t, n) : 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

float EvaluatePolynomial(Ease ease, float t) {
    // InQuad to InOutQuint must stay together, in In, Out, InOut order. OutCubic is 4 places after
    // InQuad: 4 / 3 = 1 gives power 3, and 4 % 3 = 1 picks OutPower.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
    const int power = 2 + index / 3;
    switch (index % 3) {
    case 0:
        return InPower(t, power);
    case 1:
        return OutPower(t, power);
    default:
        return InOutPower(t, power);
    }
}

float EvaluateCurve(Ease ease, float t, float overshoot, float period) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InExpo:
        return std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
        return t < 0.5f
                   ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                   : 0.5f * (std::sqrt(std::max(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f);
    case Ease::InElastic:
        return InElastic(t, overshoot, period);
    case Ease::OutElastic:
        return OutElastic(t, overshoot, period);
    case Ease::InOutElastic:
        return InOutElastic(t, overshoot, period);
    case Ease::InBack:
        // Goes below 0 early on: t = 0.2 with overshoot 1.70158 gives 0.04 * (0.5403 - 1.7016),
        // about -0.046.
        return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    case Ease::InOutBack:
        return InOutBack(t, overshoot);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * InBounce(2.0f * t) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    default:
        return EvaluatePolynomial(ease, t);
    }
}

} // namespace

// The negated test also catches NaN, which gives 0. Without the pinned ends InExpo would start at
// exp2(-10), about 0.001, and OutExpo would stop short of 1 by as much.
float Evaluate(Ease ease, float t, float overshoot, float period) {
    // Pinned ends: exp2 and elastic waves only approach them, and callers rely on exact end values.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return EvaluateCurve(ease, t, overshoot, period);
}

float Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, DefaultOvershoot(), 0.0f);
}

float DefaultOvershoot() {
    return defaultOvershoot.load(std::memory_order_relaxed);
}
void SetDefaultOvershoot(float overshoot) {
    defaultOvershoot.store(overshoot, std::memory_order_relaxed);
}
Ease DefaultEase() {
    return defaultEase.load(std::memory_order_relaxed);
}
void SetDefaultEase(Ease ease) {
    defaultEase.store(ease, std::memory_order_relaxed);
}

// A negative enum value turns into a huge index, so one comparison covers both sides of the range
// and gives an empty view.
std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) return std::nullopt;
    return static_cast<Ease>(it - kNames.begin());
}

} // namespace tf
