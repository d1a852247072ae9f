/*
 * Runs the counter as a chain of tweens: the icon grows, its completion starts the count, and the
 * count's completion shrinks the icon and raises the event. The routines do not wait on those
 * tweens; they sleep for the matching time instead, so a change to a duration or a step must be
 * made in both places.
 */
#include "screens/widgets/ScoreText.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "screens/widgets/NumberFormat.h"
#include "screens/widgets/ParticleLockAt.h"
#include "tween/TweenManager.h"
#include "ui/Text.h"
#include "ui_kit/audio/SoundFx.h"

#include <algorithm>
#include <limits>

namespace Pellam {

namespace {

// Sums in a wider type and clamps, so 2147483000 + 1000 stops at 2147483647 instead of
// overflowing.
int SaturatingAdd(int a, int b) {
    const auto sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

tf::Tween ScaleTo(tf::TweenManager& tweens, tf::Transform& icon, float scale, float duration) {
    return tweens
        .To<glm::vec3>([&icon] { return icon.localScale; }, [&icon](glm::vec3 v) { icon.localScale = v; },
                       glm::vec3(scale), duration)
        .SetTarget(&icon);
}

} // namespace

void ScoreText::SetValue(int value) {
    _value = value;
    // The label receives a formatter holding its own copy of the number, not a finished string.
    if (txtValue) txtValue->Localize([value] { return FormatN0(value); });
}

tf::Routine ScoreText::StartAnim(int targetValue, bool sound) {
    if (ResetValue) SetValue(0);
    if (Icon && targetValue > 0) {
        tf::Transform* icon = Icon;
        tf::TweenManager& tweens = engine().tweens();
        ScaleTo(tweens, *icon, 1.5f, ScaleDuration)
            .SetEase(tf::Ease::InOutSine)
            .OnComplete([this, targetValue, sound] { CountTo(targetValue, sound, true); });
        // Covers grow, count and shrink: 2 x 0.15 + 0.5 = 0.8 s with the defaults.
        co_await tf::WaitSeconds{2 * ScaleDuration + CountDuration};
    } else {
        CountTo(targetValue, false, false);
        co_await tf::NextFrame{};
    }
}

void ScoreText::CountTo(int targetValue, bool sound, bool pulse) {
    tf::TweenManager& tweens = engine().tweens();
    tf::Tween count =
        tweens.To<int>([this] { return _value; }, [this](int v) { SetValue(v); }, targetValue, CountDuration);
    count.SetTarget(this);
    if (sound && soundFx)
        count.OnUpdate([this] {
            // Checked again at each step, since the public pointer may be cleared while the count
            // runs.
            if (soundFx) soundFx->PlaySound();
        });
    tf::Transform* icon = pulse ? Icon : nullptr;
    count.OnComplete([&tweens, icon, this] {
        if (icon) ScaleTo(tweens, *icon, 1.0f, ScaleDuration);
        OnEmitComplete.Raise();
    });
}

// With the effect's defaults the last coin lands at most 0.25 + 1.08 = 1.33 s after Emit, within
// the 1.5 s wait at normal game speed. The new total is computed before StartAnim's body can reset
// the shown value to 0.
tf::Routine ScoreText::AddCurrency(int targetValue) {
    co_await tf::WaitSeconds{0.2f};
    Emit(nullptr, nullptr, true, static_cast<float>(targetValue));
    co_await tf::WaitSeconds{1.5f};
    co_await StartAnim(SaturatingAdd(_value, targetValue), true);
}

void ScoreText::Emit(tf::Transform* start, tf::Transform* end, bool lookAtTarget, float moneyValue) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // amounts.
    if (!(moneyValue > 0) || !currencyParticle) return;
    if (!start) start = startDefault;
    if (!end && hardFXPos) end = &hardFXPos->transform();
    if (start && end) currencyParticle->Emit(*start, *end, lookAtTarget);
}

void ScoreText::OnDisable() {
    engine().tweens().CompleteAll();
}

void ScoreText::OnDestroy() {
    // The count's callbacks point at this counter; none may outlive it.
    engine().tweens().KillTarget(this);
}

} // namespace Pellam
