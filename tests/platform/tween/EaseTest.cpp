/*
 * Checks the easing functions from several sides: the end points of every curve, computed values
 * at chosen times, the symmetry between In and Out curves, the elastic parameters, and the lookup
 * between curves and their names. The tests share no state. Loops label their checks with the
 * curve's name, so a failure tells which curve is wrong.
 */
#include "tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace tf {
namespace {

// Relies on InOutBounce being the last enumerator and on the values running from 0 without gaps. A
// curve added after it would be left out of the loops below.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The comparisons are exact on purpose: a tween must land on its end value, not close to it, and
// times outside 0 to 1 count as the nearer end.
TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f);
    }
}

struct Known {
    Ease ease;
    float t;
    float overshoot;
    float expected;
};

// Expected values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBack
// at 0.5 is 1 + 0.125 * (overshoot - 1), so an overshoot of 1.02 gives 1.0025, which proves that
// the argument is really used.
TEST(Ease, KnownValues) {
    const float s = kStandardOvershoot;
    const Known table[] = {
        {Ease::Linear, 0.3f, s, 0.3f},
        {Ease::InSine, 0.5f, s, 0.29289322f},
        {Ease::OutSine, 0.5f, s, 0.70710678f},
        {Ease::InOutSine, 0.25f, s, 0.14644661f},
        {Ease::InQuad, 0.5f, s, 0.25f},
        {Ease::OutQuad, 0.5f, s, 0.75f},
        {Ease::InOutQuad, 0.25f, s, 0.125f},
        {Ease::InOutQuad, 0.75f, s, 0.875f},
        {Ease::InCubic, 0.5f, s, 0.125f},
        {Ease::OutCubic, 0.5f, s, 0.875f},
        {Ease::InOutCubic, 0.25f, s, 0.0625f},
        {Ease::InQuart, 0.5f, s, 0.0625f},
        {Ease::OutQuart, 0.5f, s, 0.9375f},
        {Ease::InOutQuart, 0.75f, s, 0.96875f},
        {Ease::InQuint, 0.5f, s, 0.03125f},
        {Ease::OutQuint, 0.5f, s, 0.96875f},
        {Ease::InOutQuint, 0.25f, s, 0.015625f},
        {Ease::InExpo, 0.5f, s, 0.03125f},
        {Ease::OutExpo, 0.5f, s, 0.96875f},
        {Ease::InOutExpo, 0.25f, s, 0.015625f},
        {Ease::InCirc, 0.5f, s, 0.13397460f},
        {Ease::OutCirc, 0.5f, s, 0.86602540f},
        {Ease::InOutCirc, 0.5f, s, 0.5f},
        {Ease::InBack, 0.5f, s, -0.0876975f},
        {Ease::OutBack, 0.5f, s, 1.0876975f},
        {Ease::OutBack, 0.5f, 1.02f, 1.0025f},
        {Ease::InOutBack, 0.5f, s, 0.5f},
        {Ease::InBounce, 0.5f, s, 0.234375f},
        {Ease::OutBounce, 0.5f, s, 0.765625f},
        {Ease::InOutBounce, 0.25f, s, 0.1171875f},
        {Ease::OutElastic, 0.5f, s, 0.97836626f},
        {Ease::InElastic, 0.5f, s, -0.05288374f},
        {Ease::InOutElastic, 0.25f, s, 0.02579667f},
        {Ease::InOutElastic, 0.75f, s, 1.00185778f},
    };
    for (const Known& k : table) {
        SCOPED_TRACE(std::string(EaseName(k.ease)) + " at " + std::to_string(k.t));
        EXPECT_NEAR(Evaluate(k.ease, k.t, k.overshoot, 0.0f), k.expected, 2e-6f);
    }
}

// An Out curve is its In curve turned by half a circle: Out(t) = 1 - In(1 - t). The elastic pair
// is absent because it does not obey this: in the table above InElastic is about -0.053 at 0.5,
// which would ask for 1.053, while OutElastic is about 0.978.
TEST(Ease, OutCurvesMirrorTheirInCurves) {
    const Ease pairs[][2] = {
        {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(EaseName(pair[1])));
        for (const float t : {0.1f, 0.3f, 0.6f, 0.85f})
            EXPECT_NEAR(Evaluate(pair[1], t), 1.0f - Evaluate(pair[0], 1.0f - t), 1e-5f);
    }
}

TEST(Ease, ElasticPeriodAndAmplitudeShapeTheWave) {
    // A shorter period oscillates faster: the curves differ; amplitude below 1 counts as 1.
    EXPECT_GT(
        std::abs(Evaluate(Ease::OutElastic, 0.2f, 1.0f, 0.1f) - Evaluate(Ease::OutElastic, 0.2f, 1.0f, 0.0f)),
        0.01f);
    // An amplitude of 0.5 must give the same value as 1, since smaller amplitudes are raised to 1.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, 0.2f, 0.5f, 0.0f),
                    Evaluate(Ease::OutElastic, 0.2f, 1.0f, 0.0f));
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_EQ(EaseName(Ease::OutBack), "OutBack");
    // Name lookup is case-sensitive, and a miss gives an empty optional instead of some default
    // curve.
    EXPECT_FALSE(EaseFromName("outback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

} // namespace
} // namespace tf
