/*
 * Builds a sequence's timeline by working out a start time for each child tween or callback and
 * passing it to the TweenCore. Each method resolves the handle first and does nothing if it no
 * longer refers to a live slot, so chained calls on a dead handle are harmless.
 */
#include "tween/Sequence.h"

#include "engine/Log.h"
#include "tween/TweenCore.h"

#include <cmath>

namespace tf {
namespace {

// Negative, infinite and NaN times count as 0.
double Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
}

} // namespace

Sequence& Sequence::Place(const detail::TweenRef& child, Where where, float seconds) {
    const auto core = ref.core.lock();
    detail::TweenSlot* slot = core ? core->Resolve(ref) : nullptr;
    if (!slot) return *this;
    // With a duration of 2 and a joinTime of 1.5, End starts the child at 2, Join at 1.5, and At
    // uses the given seconds.
    double start = slot->duration;
    if (where == Where::Join) start = slot->joinTime;
    if (where == Where::At) start = Seconds(seconds);
    core->Place(ref.index, child, start);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    const auto core = ref.core.lock();
    detail::TweenSlot* slot = core ? core->Resolve(ref) : nullptr;
    if (!slot) return *this;
    if (slot->started) {
        Log::Error("[Tween] A sequence cannot change once it has started; interval ignored");
        return *this;
    }
    // joinTime stays as it is, so a Join after an interval still uses the earlier start.
    slot->duration += Seconds(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    const auto core = ref.core.lock();
    if (detail::TweenSlot* slot = core ? core->Resolve(ref) : nullptr)
        core->PlaceCallback(ref.index, std::move(callback), slot->duration);
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    const auto core = ref.core.lock();
    if (core && core->Resolve(ref)) core->PlaceCallback(ref.index, std::move(callback), Seconds(seconds));
    return *this;
}

} // namespace tf
