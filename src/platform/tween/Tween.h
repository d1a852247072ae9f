#pragma once
// Tween: a weak handle to one tween (or, through Sequence, a timeline) owned by a TweenManager.
// Handles are cheap to copy and safe to keep: once the tween is gone (completed, killed, or its
// manager destroyed) every query answers false and every operation does nothing.

#include "tween/Ease.h"
#include "tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tf {

namespace detail {
class TweenCore;
struct TweenRef {
    std::weak_ptr<TweenCore> core;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};
} // namespace detail

/// How a looping tween starts its next cycle: from the start again, backwards, or onward from its end.
enum class LoopType { Restart, Yoyo, Incremental };

/// The fluent settings and controls shared by tweens and sequences. Settings that shape the timeline
/// (delay, loops, ease, From, relative) take effect only before the tween starts; callbacks and
/// target/id may change any time. A tween inside a sequence is played by the sequence: its own
/// update stream, pause and kill/complete are ignored (control the sequence instead).
template <typename Self> class TweenHandle {
public:
    Self& SetEase(Ease ease);
    /// `overshoot` of Back eases, or amplitude of Elastic eases.
    Self& SetEase(Ease ease, float overshoot);
    Self& SetEase(Ease ease, float amplitude, float period);
    /// Seconds (of the tween's own time stream) before it starts.
    Self& SetDelay(float seconds);
    /// Number of cycles (0 counts as 1); -1 loops forever. Inside a sequence, endless loops play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// true: runs on unscaled time (goes on while the time scale is 0); false (default): scaled time.
    Self& SetUpdate(bool unscaled);
    /// The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    Self& SetTarget(const void* target);
    Self& SetId(std::string_view id);
    Self& SetId(int id);

    /// Called once, when the tween starts after its delay.
    Self& OnStart(std::function<void()> callback);
    /// Called after every change of the value (every frame while running).
    Self& OnUpdate(std::function<void()> callback);
    /// Called at the end of every cycle of a looping tween (and of the last one).
    Self& OnStepComplete(std::function<void()> callback);
    /// Called once, when the tween reaches its end (by playing or by Complete()).
    Self& OnComplete(std::function<void()> callback);

    /// Turns the tween around: the value jumps to the given end value at once and tweens back to the
    /// value it had (read now through the getter, or the tween's start value).
    Self& From();
    /// Starts from `value` (applied at once) instead of the current value.
    template <TweenValue V> Self& From(V value) {
        FromValue(ToTweenSpace(value), KindOf<V>());
        return static_cast<Self&>(*this);
    }

    /// Alive: not yet completed or killed (paused and delayed tweens are active).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    void Pause();
    void Play();
    /// Stops the tween without running any callback; with `complete`, completes it first.
    void Kill(bool complete = false);
    /// Jumps to the end value and runs OnStart (if it had not run), OnUpdate, OnStepComplete and
    /// OnComplete, then ends the tween. No effect on a tween that loops forever.
    void Complete();
    /// Seconds of one cycle (a sequence: its timeline), or of all cycles (-1 when infinite).
    float Duration(bool includeLoops = false) const;

    const detail::TweenRef& Ref() const { return ref; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenRef r) : ref(std::move(r)) {}
    void FromValue(const glm::dvec4& value, ValueKind kind);

    detail::TweenRef ref;
};

class Tween : public TweenHandle<Tween> {
public:
    /// An empty handle: never active.
    Tween() = default;
    explicit Tween(detail::TweenRef r) : TweenHandle(std::move(r)) {}
};

extern template class TweenHandle<Tween>;

} // namespace tf
