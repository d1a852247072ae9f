#pragma once
// Sequence: a handle to a timeline of tweens, intervals and callbacks played as one tween.
// Build it before its first update (the timeline is fixed once it starts); configure each tween
// before placing it. The timeline runs linearly (a sequence has no ease); loops play it again
// (Restart and Incremental) or backwards (Yoyo, where callbacks run again as they are passed).

#include "tween/Tween.h"

#include <functional>

namespace tf {

class Sequence : public TweenHandle<Sequence> {
public:
    /// An empty handle: never active.
    Sequence() = default;
    explicit Sequence(detail::TweenRef r) : TweenHandle(std::move(r)) {}

    /// Places the tween at the current end of the timeline. A placed tween belongs to the sequence:
    /// it starts, updates and completes as the timeline passes it.
    Sequence& Append(const Tween& tween) { return Place(tween.Ref(), Where::End, 0); }
    Sequence& Append(const Sequence& sequence) { return Place(sequence.Ref(), Where::End, 0); }
    /// Places the tween at the start of the last placed one, so both play together.
    Sequence& Join(const Tween& tween) { return Place(tween.Ref(), Where::Join, 0); }
    Sequence& Join(const Sequence& sequence) { return Place(sequence.Ref(), Where::Join, 0); }
    /// Places the tween at `seconds` from the timeline's start.
    Sequence& Insert(float seconds, const Tween& tween) { return Place(tween.Ref(), Where::At, seconds); }
    Sequence& Insert(float seconds, const Sequence& sequence) {
        return Place(sequence.Ref(), Where::At, seconds);
    }
    /// Extends the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    /// Runs `callback` when the timeline reaches its current end / the time `seconds`.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    enum class Where { End, Join, At };
    Sequence& Place(const detail::TweenRef& child, Where where, float seconds);
};

extern template class TweenHandle<Sequence>;

} // namespace tf
