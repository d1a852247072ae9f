#pragma once
// TweenManager: owns and plays every tween of one world. The engine owns one and calls Update once
// per frame; tests make their own. Main thread only.
//
// Frame contract: Update advances each tween on its own stream (scaled or unscaled seconds). A tween
// created during an update (by any callback) first moves in the next update; a tween killed during
// an update is not called again. Kill/Complete by target, id or all act on the top-level tweens that
// exist when the call begins (tweens inside a sequence go with their sequence). Callbacks may call
// anything here except Update, and must not destroy the manager.

#include "tween/Sequence.h"
#include "tween/Tween.h"
#include "tween/TweenValue.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace tf {

namespace detail {
class TweenCore;
}

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every playing tween by `scaledDelta` or `unscaledDelta` seconds (negative or
    /// non-finite deltas count as 0).
    void Update(float scaledDelta, float unscaledDelta);

    /// Tweens from the value `getter` gives when the tween starts (after its delay) to `endValue`
    /// over `duration` seconds, passing each new value to `setter`. T: float, int, vec2, vec3, vec4.
    template <TweenValue T>
    Tween To(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        return Make<T>(std::move(setter), std::move(getter), T{}, endValue, false, duration);
    }

    /// Tweens `*value` to `endValue`; the pointee must outlive the tween.
    template <TweenValue T> Tween To(T* value, T endValue, float duration) {
        return To<T>([value] { return *value; }, [value](T v) { *value = v; }, endValue, duration);
    }

    /// Tweens between two given values, passing each new value to `setter` (a value tween; with int,
    /// a counter that steps through whole numbers).
    template <TweenValue T>
    Tween FromTo(std::type_identity_t<std::function<void(T)>> setter, T startValue, T endValue,
                 float duration) {
        return Make<T>(std::move(setter), {}, startValue, endValue, true, duration);
    }

    /// Runs `action` after `seconds` (as the tween's OnComplete: Complete() runs it at once).
    Tween DelayedCall(float seconds, std::function<void()> action, bool unscaled = false);

    /// An empty sequence, played from the next update; fill it before then.
    Sequence CreateSequence();

    /// Kill: stops the tweens without callbacks; with `complete`, completes those that can be
    /// completed first (endless loops are just stopped). Complete: jumps to the end and runs the
    /// completion callbacks (see Tween::Complete); endless loops keep running. Return how many
    /// tweens they affected. A null target and an empty id match nothing.
    int KillTarget(const void* target, bool complete = false);
    int KillId(std::string_view id, bool complete = false);
    int KillId(int id, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteTarget(const void* target);
    int CompleteId(std::string_view id);
    int CompleteId(int id);
    int CompleteAll();

    /// True while a top-level tween with this target is active and not paused.
    bool IsTweening(const void* target) const;
    /// Number of active tweens, those inside sequences included.
    int ActiveCount() const;

private:
    template <TweenValue T>
    Tween Make(std::function<void(T)> setter, std::function<T()> getter, T from, T to, bool fromFixed,
               float duration) {
        constexpr auto kind = static_cast<std::size_t>(KindOf<T>());
        return Tween(Create(KindOf<T>(), detail::AnySetter(std::in_place_index<kind>, std::move(setter)),
                            getter ? detail::AnyGetter(std::in_place_index<kind>, std::move(getter))
                                   : detail::AnyGetter{},
                            ToTweenSpace(from), ToTweenSpace(to), fromFixed, duration));
    }

    detail::TweenRef Create(ValueKind kind, detail::AnySetter setter, detail::AnyGetter getter,
                            const glm::dvec4& from, const glm::dvec4& to, bool fromFixed, float duration);

    std::shared_ptr<detail::TweenCore> core;
};

} // namespace tf
