/*
 * Hands out the slots that hold tweens and sequences, moves them in Update, and takes them back
 * once they end. Update drives live top-level slots through Goto; a sequence then moves its own
 * children, which is why slots with a parent are passed over. Ending a tween only marks its slot
 * dead. Recycling waits for the outermost Scope to close, so a slot reference held across a
 * callback stays valid. Sequences are filled through Place and PlaceCallback, which keep items
 * sorted by start and must run before the sequence starts.
 */
#include "tween/TweenCore.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tf::detail {
namespace {

// NaN, infinite, negative and zero lengths all become 0, so a bad frame delta can never move a
// tween backwards.
double SafeSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
}

// An endless child (-1) counts as one cycle. With delay 0.5, duration 2 and 3 loops the span is
// 0.5 + 2 * 3 = 6.5.
double ChildSpan(const TweenSlot& child) {
    return child.delay + child.duration * std::max(child.loops, 1);
}

} // namespace

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

std::uint32_t TweenCore::Allocate() {
    if (freeSlots.empty()) {
        const auto base = static_cast<std::uint32_t>(chunks.size() * kChunkSize);
        chunks.push_back(std::make_unique<Chunk>());
        // Pushed from high to low because slots are taken from the back: a second chunk has base
        // 256 and hands out 256 first, 511 last.
        for (std::uint32_t i = kChunkSize; i-- > 0;)
            freeSlots.push_back(base + i);
    }
    const std::uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    // A free slot already holds default values and its next generation, so only the fields that
    // differ from a blank slot are set here.
    TweenSlot& slot = At(index);
    slot.state = SlotState::Alive;
    slot.ease = DefaultEase();
    slot.overshoot = DefaultOvershoot();
    slot.serial = nextSerial++;
    order.push_back(index);
    ++alive;
    return index;
}

TweenRef TweenCore::CreateTweener(ValueKind kind, AnySetter setter, AnyGetter getter, const glm::dvec4& from,
                                  const glm::dvec4& to, bool fromFixed, float duration) {
    // Only warns; SafeSeconds below does the replacing. A duration of 0 is valid and finishes on
    // the first move past the delay.
    if (!(std::isfinite(duration) && duration >= 0.0f))
        Log::Warning("[Tween] Duration " + std::to_string(duration) + " is not a valid length; using 0");
    const std::uint32_t index = Allocate();
    TweenSlot& slot = At(index);
    slot.kind = SlotKind::Tweener;
    slot.valueKind = kind;
    slot.setter = std::move(setter);
    slot.getter = std::move(getter);
    slot.from = from;
    slot.to = to;
    slot.fromFixed = fromFixed;
    slot.duration = SafeSeconds(duration);
    // weak_from_this needs the core to be owned by a shared_ptr, so a core must not be built on
    // the stack.
    return {weak_from_this(), index, slot.generation};
}

TweenRef TweenCore::CreateSequence() {
    const std::uint32_t index = Allocate();
    TweenSlot& slot = At(index);
    slot.kind = SlotKind::Sequence;
    return {weak_from_this(), index, slot.generation};
}

void TweenCore::Update(float scaledDelta, float unscaledDelta) {
    if (updating) {
        Log::Error("[Tween] Update called from inside a tween callback; ignored");
        return;
    }
    const double scaled = SafeSeconds(scaledDelta);
    const double unscaled = SafeSeconds(unscaledDelta);
    Scope scope(*this);
    updating = true;
    // Tweens created by callbacks of this update have serials from `limit` on and wait for the next.
    const std::uint64_t limit = nextSerial;
    // Callbacks may append to `order` and reallocate it, so the loop uses indices and a count
    // taken up front instead of iterators.
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = order[i];
        TweenSlot& slot = At(index);
        if (slot.state != SlotState::Alive || slot.parent != kNone || slot.paused || slot.serial >= limit)
            continue;
        const double delta = slot.unscaled ? unscaled : scaled;
        // A zero delta still lets an unstarted tween through, so it can start and show its first
        // value while time stands still. Once started, it would only repeat OnUpdate with the same
        // value.
        if (delta == 0.0 && slot.startFired) continue;
        Goto(index, slot.position + delta);
    }
    updating = false;
}

// Checks only index and generation, not which core the reference belongs to; the caller has to
// make sure of that, as Place does. A differing generation means the slot has since been recycled.
TweenSlot* TweenCore::Resolve(const TweenRef& ref) {
    const std::size_t chunk = ref.index / kChunkSize;
    if (chunk >= chunks.size()) return nullptr;
    TweenSlot& slot = At(ref.index);
    if (slot.state != SlotState::Alive || slot.generation != ref.generation) return nullptr;
    return &slot;
}

void TweenCore::Kill(std::uint32_t index, bool complete) {
    Scope scope(*this);
    if (complete) Complete(index);
    // A sequence completing from its own callback ends when that completion finishes.
    if (Alive(index) && !At(index).endRequested) MarkDead(index);
}

void TweenCore::Complete(std::uint32_t index) {
    const TweenSlot& slot = At(index);
    if (slot.loops < 0) return;
    Scope scope(*this);
    Goto(index, EndPosition(slot));
}

// On the same scale as `position`, so the delay is included: delay 1, duration 2 and 3 loops end
// at 7.
double TweenCore::EndPosition(const TweenSlot& slot) const {
    return slot.delay + slot.duration * std::max(slot.loops, 1);
}

void TweenCore::MarkDead(std::uint32_t index) {
    TweenSlot& slot = At(index);
    // Makes a repeated call harmless, so `alive` drops once per slot. The callbacks stay in the
    // slot until Recycle, since one of them may be the caller.
    if (slot.state != SlotState::Alive) return;
    slot.state = SlotState::Dead;
    --alive;
    dirty = true;
    for (const SequenceItem& item : slot.items)
        if (item.child != kNone) MarkDead(item.child);
}

void TweenCore::Recycle() {
    // Destroying a slot runs the destructors of whatever its callbacks captured, and those may call
    // back into the manager: nothing is iterated while they run, and no nested recycling starts.
    ++depth;
    // Destructors run below may kill further tweens and set `dirty` again, hence another pass.
    while (dirty) {
        dirty = false;
        recycled.clear();
        std::size_t kept = 0;
        // Compacts in place and keeps creation order: 4, 7, 9 with 7 dead becomes 4, 9.
        for (const std::uint32_t index : order) {
            if (At(index).state == SlotState::Dead)
                recycled.push_back(index);
            else
                order[kept++] = index;
        }
        order.resize(kept);
        for (const std::uint32_t index : recycled) {
            TweenSlot& slot = At(index);
            // The contents move to a local that is destroyed last in the loop body. By the time
            // captured objects are destructed, the slot is blank, has its new generation and is
            // back on the free list, so code they call may even reuse it.
            const TweenSlot old = std::move(slot);
            slot = TweenSlot{};
            slot.generation = old.generation + 1;
            freeSlots.push_back(index);
        }
    }
    --depth;
}

bool TweenCore::Fire(std::uint32_t index, Callback which) {
    TweenSlot& slot = At(index);
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(which));
    std::function<void()>& callback = slot.callbacks[static_cast<std::size_t>(which)];
    // A callback that triggers itself, such as an OnUpdate that calls Complete, is skipped rather
    // than entered again. The result tells the caller whether the tween survived.
    if (callback && !(slot.firing & bit)) {
        slot.firing |= bit;
        callback();
        slot.firing &= static_cast<std::uint8_t>(~bit);
    }
    return Alive(index);
}

void TweenCore::SetCallback(std::uint32_t index, Callback which, std::function<void()> callback) {
    TweenSlot& slot = At(index);
    // Assigning over a running std::function would destroy the captures it is still using.
    if (slot.firing & (1u << static_cast<unsigned>(which))) {
        Log::Error("[Tween] A callback cannot replace itself while it runs; ignored");
        return;
    }
    slot.callbacks[static_cast<std::size_t>(which)] = std::move(callback);
}

void TweenCore::From(std::uint32_t index, const glm::dvec4* value, ValueKind kind) {
    TweenSlot& slot = At(index);
    if (slot.kind != SlotKind::Tweener || slot.valueKind == ValueKind::None || slot.started) {
        Log::Warning("[Tween] From() needs a value tween that has not started; ignored");
        return;
    }
    if (value && kind != slot.valueKind) {
        Log::Error("[Tween] From() value is not of the tween's value type; ignored");
        return;
    }
    // With a given value `relative` stays set, so the end is still an offset from it: from 3 with
    // an offset of 2 ends at 5.
    if (value) {
        slot.from = *value;
    } else {
        glm::dvec4 current = slot.from;
        std::visit(
            [&](auto& get) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(get)>, std::monostate>)
                    if (get) current = ToTweenSpace(get());
            },
            slot.getter);
        // Must run before `to` is overwritten. With a current value of 10 and `to` 5, it goes from
        // 5 to 10, or from 15 to 10 when relative.
        slot.from = slot.relative ? current + slot.to : slot.to;
        slot.to = current;
        slot.relative = false;
    }
    // Keeps Startup from reading the getter again, which would replace the start value chosen
    // here.
    slot.fromFixed = true;
    Apply(slot, 0, 0.0);
}

bool TweenCore::Place(std::uint32_t sequence, const TweenRef& childRef, double start) {
    TweenSlot& seq = At(sequence);
    // The owner is compared first because an index and generation from another manager could match
    // an unrelated slot here.
    TweenSlot* child = childRef.core.lock().get() == this ? Resolve(childRef) : nullptr;
    if (!child || child == &seq || child->parent != kNone || child->startFired || seq.started ||
        seq.parent != kNone) {
        Log::Error("[Tween] Only a live, unstarted, free tween can join an unstarted top-level sequence; "
                   "ignored");
        return false;
    }
    child->parent = sequence;
    // An endless child would have no end to place on the timeline, so it is cut to one cycle
    // before its span is measured.
    child->loops = std::max(child->loops, 1);
    child->position = 0; // it may have waited in its delay on its own
    child->paused = false;
    const double begin = std::max(start, 0.0);
    const double end = begin + ChildSpan(*child);
    // upper_bound inserts behind items with an equal start, so ties play in the order they were
    // added: 1 added to 0, 1, 1, 2 goes just before the 2.
    const auto at = std::upper_bound(seq.items.begin(), seq.items.end(), begin,
                                     [](double t, const SequenceItem& item) { return t < item.start; });
    seq.items.insert(at, SequenceItem{begin, end, childRef.index, {}});
    seq.duration = std::max(seq.duration, end);
    seq.joinTime = begin;
    return true;
}

bool TweenCore::PlaceCallback(std::uint32_t sequence, std::function<void()> callback, double start) {
    TweenSlot& seq = At(sequence);
    if (seq.started) {
        Log::Error("[Tween] A sequence cannot change once it has started; callback ignored");
        return false;
    }
    const double begin = std::max(start, 0.0);
    const auto at = std::upper_bound(seq.items.begin(), seq.items.end(), begin,
                                     [](double t, const SequenceItem& item) { return t < item.start; });
    // A callback has no length, and kNone marks it as one. Unlike Place, this leaves `joinTime`
    // alone, so it still refers to the last placed tween.
    seq.items.insert(at, SequenceItem{begin, begin, kNone, std::move(callback)});
    seq.duration = std::max(seq.duration, begin);
    return true;
}

// Walks up through the parents, because a paused sequence also holds everything nested in it.
bool TweenCore::IsPlaying(std::uint32_t index) {
    for (std::uint32_t i = index; i != kNone; i = At(i).parent)
        if (At(i).paused) return false;
    return Alive(index);
}

} // namespace tf::detail
