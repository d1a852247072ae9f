/*
 * Implements the handle methods shared by Tween and Sequence. A handle holds only a weak
 * reference, so each call locks the core, resolves the slot and then writes a setting or passes
 * the request on. CanShape guards the settings that must be fixed before the start, and IsTopLevel
 * guards the controls that belong to the outermost sequence. Calls on a dead handle do nothing and
 * log nothing.
 */
#include "tween/Tween.h"

#include "engine/Log.h"
#include "tween/Sequence.h"
#include "tween/TweenCore.h"

#include <cmath>
#include <string>

namespace tf {
namespace {

// Keeps the core alive while its slot is in use. The slot pointer is borrowed, so it should not
// outlast the Live it came with.
struct Live {
    std::shared_ptr<detail::TweenCore> core;
    detail::TweenSlot* slot = nullptr;
};

// The slot stays null when the core is gone or no longer resolves the reference, so callers need
// to test only the slot.
Live Lock(const detail::TweenRef& ref) {
    Live live{ref.core.lock(), nullptr};
    if (live.core) live.slot = live.core->Resolve(ref);
    return live;
}

// Settings that shape the timeline are fixed once the tween (or its sequence) has it.
bool CanShape(const Live& live, const char* what) {
    // A dead handle is refused silently, since a tween may well have ended before the call; the
    // warning below is for live tweens changed too late.
    if (!live.slot) return false;
    if (live.slot->startFired || live.slot->parent != detail::kNone) {
        Log::Warning(std::string("[Tween] ") + what +
                     " must be set before the tween starts or joins a sequence; ignored");
        return false;
    }
    return true;
}

// A child follows its sequence's timeline, so pausing, killing or completing it alone is refused
// with a warning.
bool IsTopLevel(const Live& live, const char* what) {
    if (!live.slot) return false;
    if (live.slot->parent != detail::kNone) {
        Log::Warning(std::string("[Tween] ") + what +
                     " on a tween inside a sequence; control the sequence instead");
        return false;
    }
    return true;
}

} // namespace

// Not guarded by CanShape, so the ease can also be changed on a running tween or a child of a
// sequence. The overshoot stays as it was.
template <typename Self> Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (const Live live = Lock(ref); live.slot) live.slot->ease = ease;
    // Returns the derived handle type, so a chain that began on a Sequence can go on with Append.
    // This needs Self to be the class that derives from TweenHandle<Self>.
    return static_cast<Self&>(*this);
}

template <typename Self> Self& TweenHandle<Self>::SetEase(Ease ease, float overshoot) {
    if (const Live live = Lock(ref); live.slot) {
        live.slot->ease = ease;
        live.slot->overshoot = overshoot;
    }
    return static_cast<Self&>(*this);
}

// The amplitude goes into the overshoot field because Evaluate takes both through the same
// parameter. A period of 0 selects the curve's usual one.
template <typename Self> Self& TweenHandle<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (const Live live = Lock(ref); live.slot) {
        live.slot->ease = ease;
        live.slot->overshoot = amplitude;
        live.slot->period = period;
    }
    return static_cast<Self&>(*this);
}

// A negative, infinite or NaN delay becomes 0.
template <typename Self> Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (const Live live = Lock(ref); CanShape(live, "SetDelay"))
        live.slot->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    return static_cast<Self&>(*this);
}

template <typename Self> Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (const Live live = Lock(ref); CanShape(live, "SetLoops")) {
        // Any negative count is stored as -1, the mark for endless that Duration tests, and 0 is
        // raised to 1: -5 gives -1, 0 gives 1, 3 stays 3.
        live.slot->loops = loops < 0 ? -1 : std::max(loops, 1);
        live.slot->loopType = type;
    }
    return static_cast<Self&>(*this);
}

template <typename Self> Self& TweenHandle<Self>::SetUpdate(bool unscaled) {
    if (const Live live = Lock(ref); live.slot) live.slot->unscaled = unscaled;
    return static_cast<Self&>(*this);
}

template <typename Self> Self& TweenHandle<Self>::SetRelative(bool relative) {
    if (const Live live = Lock(ref); CanShape(live, "SetRelative")) live.slot->relative = relative;
    return static_cast<Self&>(*this);
}

template <typename Self> Self& TweenHandle<Self>::SetTarget(const void* target) {
    if (const Live live = Lock(ref); live.slot) live.slot->target = target;
    return static_cast<Self&>(*this);
}

template <typename Self> Self& TweenHandle<Self>::SetId(std::string_view id) {
    if (const Live live = Lock(ref); live.slot) live.slot->stringId = id;
    return static_cast<Self&>(*this);
}

// The flag sets an id of 0 apart from no id at all. The string id is a separate field and is left
// alone.
template <typename Self> Self& TweenHandle<Self>::SetId(int id) {
    if (const Live live = Lock(ref); live.slot) {
        live.slot->intId = id;
        live.slot->hasIntId = true;
    }
    return static_cast<Self&>(*this);
}

// The callback setters need only a live slot, so they also work on a tween that has started or
// sits in a sequence.
template <typename Self> Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    if (const Live live = Lock(ref); live.slot)
        live.core->SetCallback(ref.index, detail::Callback::Start, std::move(callback));
    return static_cast<Self&>(*this);
}

template <typename Self> Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    if (const Live live = Lock(ref); live.slot)
        live.core->SetCallback(ref.index, detail::Callback::Update, std::move(callback));
    return static_cast<Self&>(*this);
}

template <typename Self> Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    if (const Live live = Lock(ref); live.slot)
        live.core->SetCallback(ref.index, detail::Callback::StepComplete, std::move(callback));
    return static_cast<Self&>(*this);
}

template <typename Self> Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    if (const Live live = Lock(ref); live.slot)
        live.core->SetCallback(ref.index, detail::Callback::Complete, std::move(callback));
    return static_cast<Self&>(*this);
}

// The null value and ValueKind::None tell the core that no explicit start value was given;
// FromValue passes both.
template <typename Self> Self& TweenHandle<Self>::From() {
    if (const Live live = Lock(ref); CanShape(live, "From"))
        live.core->From(ref.index, nullptr, ValueKind::None);
    return static_cast<Self&>(*this);
}

template <typename Self> void TweenHandle<Self>::FromValue(const glm::dvec4& value, ValueKind kind) {
    if (const Live live = Lock(ref); CanShape(live, "From")) live.core->From(ref.index, &value, kind);
}

// A paused tween still counts as active, because only the slot is looked at.
template <typename Self> bool TweenHandle<Self>::IsActive() const {
    return Lock(ref).slot != nullptr;
}

template <typename Self> bool TweenHandle<Self>::IsPlaying() const {
    const Live live = Lock(ref);
    return live.slot && live.core->IsPlaying(ref.index);
}

// Only sets a flag in the slot, so pausing twice is the same as once and a single Play undoes it.
template <typename Self> void TweenHandle<Self>::Pause() {
    if (const Live live = Lock(ref); IsTopLevel(live, "Pause")) live.slot->paused = true;
}

template <typename Self> void TweenHandle<Self>::Play() {
    if (const Live live = Lock(ref); IsTopLevel(live, "Play")) live.slot->paused = false;
}

template <typename Self> void TweenHandle<Self>::Kill(bool complete) {
    if (const Live live = Lock(ref); IsTopLevel(live, "Kill")) live.core->Kill(ref.index, complete);
}

template <typename Self> void TweenHandle<Self>::Complete() {
    if (const Live live = Lock(ref); IsTopLevel(live, "Complete")) live.core->Complete(ref.index);
}

// For a duration of 0.5 and 3 loops this gives 0.5, or 1.5 with includeLoops. Endless loops give
// -1, so callers must test for that before doing sums with the result. A dead handle gives 0, and
// the delay is not added here.
template <typename Self> float TweenHandle<Self>::Duration(bool includeLoops) const {
    const Live live = Lock(ref);
    if (!live.slot) return 0.0f;
    if (!includeLoops) return static_cast<float>(live.slot->duration);
    if (live.slot->loops < 0) return -1.0f;
    return static_cast<float>(live.slot->duration * live.slot->loops);
}

// The member bodies exist only in this source file, so each handle type has to be instantiated
// here or its users fail to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

} // namespace tf
