// Playback: moving tweens and sequence timelines to a position and running the callbacks passed.
// Every Goto returns whether the tween is still alive; callbacks may kill it (or its sequence).

#include "tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace tf::detail {
namespace {

// These pull T out of the std::function held in the variant, so the visitors below can convert to
// and from the type the user's function works with.
template <typename F> struct SetterArg;
template <typename T> struct SetterArg<std::function<void(T)>> { using type = T; };
template <typename F> struct GetterResult;
template <typename T> struct GetterResult<std::function<T()>> { using type = T; };

// A zero length counts as finished even when looping endlessly, which also keeps the divisions by
// `duration` in the callers from dividing by zero. Two seconds with 3 loops finish at t = 6.
bool IsFinished(const TweenSlot& slot, double t) {
    return slot.duration <= 0.0 || (slot.loops >= 0 && t >= slot.duration * slot.loops);
}

std::int64_t LastCycle(const TweenSlot& slot) {
    return slot.duration <= 0.0 ? 0 : std::max(slot.loops, 1) - 1;
}

} // namespace

bool TweenCore::Goto(std::uint32_t index, double position) {
    return At(index).kind == SlotKind::Sequence ? GotoSequence(index, position)
                                                : GotoTweener(index, position);
}

// Runs once, on the first move past the delay, so the getter is read then and not at creation.
// Rewind leaves `started` set, so a replay keeps this start value.
void TweenCore::Startup(TweenSlot& slot) {
    slot.started = true;
    if (slot.kind != SlotKind::Tweener || slot.valueKind == ValueKind::None) return;
    if (!slot.fromFixed) {
        std::visit(
            [&](auto& get) {
                using F = std::decay_t<decltype(get)>;
                if constexpr (!std::is_same_v<F, std::monostate>)
                    if (get) slot.from = ToTweenSpace<typename GetterResult<F>::type>(get());
            },
            slot.getter);
    }
    // Needs the final start value, so it comes last: from 10 with an offset of 5 gives an end of
    // 15.
    if (slot.relative) slot.to += slot.from;
}

void TweenCore::Apply(TweenSlot& slot, std::int64_t cycle, double fraction) {
    if (slot.valueKind == ValueKind::None) return;
    // Flipped before easing, so the way back retraces the same curve: a fraction of 0.25 in an odd
    // cycle is evaluated at 0.75.
    if (slot.loopType == LoopType::Yoyo && cycle % 2 != 0) fraction = 1.0 - fraction;
    const double eased = Evaluate(slot.ease, static_cast<float>(fraction), slot.overshoot, slot.period);
    const glm::dvec4 change = slot.to - slot.from;
    glm::dvec4 value = slot.from + change * eased;
    // Each finished cycle adds one whole change: from 0 to 10, halfway through cycle 2, gives 5 +
    // 20 = 25.
    if (slot.loopType == LoopType::Incremental) value += change * static_cast<double>(cycle);
    std::visit(
        [&](auto& set) {
            using F = std::decay_t<decltype(set)>;
            if constexpr (!std::is_same_v<F, std::monostate>)
                if (set) set(FromTweenSpace<typename SetterArg<F>::type>(value));
        },
        slot.setter);
}

bool TweenCore::MoveIntoDelay(std::uint32_t index, double position) {
    TweenSlot& slot = At(index);
    // Has to be read before `position` is overwritten on the next line.
    const bool backward = position < slot.position;
    slot.position = position;
    if (position >= slot.delay) return false;
    if (slot.started && backward) {
        Rewind(index);
        // Rewind sets the position to 0, so the requested one is put back.
        slot.position = position;
    }
    return true;
}

bool TweenCore::GotoTweener(std::uint32_t index, double position) {
    if (MoveIntoDelay(index, position)) return true;
    TweenSlot& slot = At(index);
    if (!slot.started) Startup(slot);
    if (!slot.startFired) {
        // Set before the callback runs, so an OnStart that calls Complete does not fire it again
        // through the nested Goto.
        slot.startFired = true;
        if (!Fire(index, Callback::Start)) return false;
    }
    const double t = position - slot.delay;
    if (IsFinished(slot, t)) {
        // A sequence keeps moving children that are past their end; this stops their final
        // callbacks from running every frame.
        if (slot.complete) return true;
        slot.complete = true;
        slot.cycle = LastCycle(slot);
        // Writes the exact end value whatever the frame overshoot. A yoyo with 2 loops ends in
        // cycle 1, where the fraction flips to 0, so it lands on its start value.
        Apply(slot, slot.cycle, 1.0);
        if (!Fire(index, Callback::Update) || !Fire(index, Callback::StepComplete) ||
            !Fire(index, Callback::Complete))
            return false;
        // A nested tween stays alive at its end, because its sequence may replay it or run it
        // backwards; it dies with the sequence.
        if (slot.parent == kNone) MarkDead(index);
        return Alive(index);
    }
    // At t = 5 with a duration of 2 this is cycle 2 with a fraction of 0.5. A frame that passes
    // several cycles still fires OnStepComplete once.
    const double cycles = std::floor(t / slot.duration);
    const auto cycle = static_cast<std::int64_t>(cycles);
    const bool stepped = cycle > slot.cycle;
    slot.cycle = cycle;
    slot.complete = false;
    Apply(slot, cycle, t / slot.duration - cycles);
    if (!Fire(index, Callback::Update)) return false;
    return !stepped || Fire(index, Callback::StepComplete);
}

bool TweenCore::GotoSequence(std::uint32_t index, double position) {
    TweenSlot& slot = At(index);
    // Completed from inside its own move: finish that move first, so no callback runs twice.
    if (slot.moving) {
        slot.endRequested = true;
        return true;
    }
    slot.moving = true;
    bool alive = MoveSequence(index, position);
    slot.moving = false;
    // `moving` must be cleared first, or this call would only set the request again.
    if (alive && slot.endRequested) {
        slot.endRequested = false;
        alive = GotoSequence(index, EndPosition(slot));
    }
    return alive;
}

bool TweenCore::MoveSequence(std::uint32_t index, double position) {
    if (MoveIntoDelay(index, position)) return true;
    TweenSlot& slot = At(index);
    slot.started = true;
    if (!slot.startFired) {
        slot.startFired = true;
        if (!Fire(index, Callback::Start)) return false;
    }
    const double t = position - slot.delay;
    const bool finished = IsFinished(slot, t);
    if (finished && slot.complete) return true;
    std::int64_t cycle = LastCycle(slot);
    double local = slot.duration;
    if (!finished) {
        const double cycles = std::floor(t / slot.duration);
        cycle = static_cast<std::int64_t>(cycles);
        // At t = 7 with a duration of 3 this is cycle 2 with local time 1.
        local = t - cycles * slot.duration;
    }
    // Only a nested sequence inside a yoyo parent moves back; across cycles it replays from the start.
    if (cycle < slot.cycle) {
        Rewind(index);
        slot.position = position;
    }
    // Plays out the cycles in between first, so the move below stays within the target cycle.
    if (!AdvanceCycles(index, cycle)) return false;
    if (!MoveTimeline(index, TimelinePosition(slot, slot.cycle, slot.local),
                      TimelinePosition(slot, cycle, local)))
        return false;
    slot.local = local;
    slot.complete = finished;
    if (!Fire(index, Callback::Update)) return false;
    if (!finished) return true;
    if (!Fire(index, Callback::StepComplete) || !Fire(index, Callback::Complete)) return false;
    if (slot.parent == kNone) MarkDead(index);
    return Alive(index);
}

bool TweenCore::AdvanceCycles(std::uint32_t index, std::int64_t cycle) {
    TweenSlot& slot = At(index);
    while (slot.cycle < cycle) {
        if (!MoveTimeline(index, TimelinePosition(slot, slot.cycle, slot.local),
                          TimelinePosition(slot, slot.cycle, slot.duration)) ||
            !Fire(index, Callback::StepComplete))
            return false;
        std::int64_t next = slot.cycle + 1;
        // An endless sequence far behind (a huge frame) skips whole cycles, keeping the yoyo direction.
        if (slot.loops < 0 && cycle - next >= 2) next += (cycle - next) / 2 * 2;
        slot.cycle = next;
        if (slot.loopType == LoopType::Yoyo) {
            // Local 0 of the new cycle is the same timeline point where the last one ended, so
            // children stay where they are.
            slot.local = 0;
        } else {
            // Rewinds from last to first, so where several children drive one value, the earliest
            // one's start value is written last.
            for (std::size_t i = slot.items.size(); i-- > 0;)
                if (slot.items[i].child != kNone) Rewind(slot.items[i].child);
            // Lies before every item, so callbacks placed at time 0 fire again in the new cycle.
            slot.local = -1;
        }
    }
    return true;
}

bool TweenCore::MoveTimeline(std::uint32_t index, double from, double to) {
    TweenSlot& seq = At(index);
    if (to >= from) {
        for (std::size_t i = 0; i < seq.items.size(); ++i) {
            SequenceItem& item = seq.items[i];
            if (item.child == kNone) {
                // The range excludes `from` and includes `to`, so a callback exactly on a frame
                // boundary fires once, not in both moves.
                if (from < item.start && item.start <= to && item.callback) item.callback();
            } else if (to >= item.start) {
                Goto(item.child, to - item.start);
            }
            if (!Alive(index)) return false;
        }
        return true;
    }
    // Backwards, items run in reverse and the range includes `to` but not `from`: moving from 3 to
    // 1 fires a callback at 1, not one at 3.
    for (std::size_t i = seq.items.size(); i-- > 0;) {
        SequenceItem& item = seq.items[i];
        if (item.child == kNone) {
            if (to <= item.start && item.start < from && item.callback) item.callback();
        } else if (from >= item.start && to <= item.end) {
            // The position is negative when the move goes back past the child's start, which makes
            // MoveIntoDelay rewind it to its start value.
            Goto(item.child, to - item.start);
        }
        if (!Alive(index)) return false;
    }
    return true;
}

// Puts a slot back to its beginning without running tween callbacks. `startFired` is kept, so
// OnStart does not run again on a replay, and a tween that never started is not written because
// its start value may not have been read yet.
void TweenCore::Rewind(std::uint32_t index) {
    TweenSlot& slot = At(index);
    if (slot.kind == SlotKind::Sequence) {
        for (std::size_t i = slot.items.size(); i-- > 0;)
            if (slot.items[i].child != kNone) Rewind(slot.items[i].child);
        slot.local = -1;
    } else if (slot.started) {
        Apply(slot, 0, 0.0);
    }
    slot.cycle = 0;
    slot.complete = false;
    slot.position = 0;
}

// Turns time within a cycle into a place on the timeline: in an odd yoyo cycle of length 4, local
// 1 is place 3. The -1 of a timeline not yet entered passes through unmirrored.
double TweenCore::TimelinePosition(const TweenSlot& slot, std::int64_t cycle, double local) const {
    if (local < 0.0) return -1.0;
    return slot.loopType == LoopType::Yoyo && cycle % 2 != 0 ? slot.duration - local : local;
}

} // namespace tf::detail
