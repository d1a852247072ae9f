#pragma once
// TweenCore: the storage and playback behind TweenManager and the handles (internal to tween/).
// Slots live in fixed-size chunks so a slot never moves while its callbacks run; handles name a
// slot by index and generation. Dead slots are recycled only when no manager call is on the stack.

#include "tween/Ease.h"
#include "tween/Tween.h"
#include "tween/TweenValue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tf::detail {

inline constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

enum class SlotState : std::uint8_t { Free, Alive, Dead };
enum class SlotKind : std::uint8_t { Tweener, Sequence };
enum class Callback : std::uint8_t { Start, Update, StepComplete, Complete };

struct SequenceItem {
    double start = 0;
    double end = 0;              // start + the child's whole span; == start for a callback
    std::uint32_t child = kNone; // slot of a nested tween, or kNone for a callback
    std::function<void()> callback;
};

struct TweenSlot {
    std::uint32_t generation = 1;
    SlotState state = SlotState::Free;
    SlotKind kind = SlotKind::Tweener;
    ValueKind valueKind = ValueKind::None;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool paused = false;
    bool relative = false;
    bool started = false; // start value fixed (tweeners) / timeline entered (sequences)
    bool startFired = false;
    bool complete = false;     // sitting at its end
    bool fromFixed = false;    // start value given or set by From(); not read at start
    bool moving = false;       // sequences: the timeline is being moved (callbacks may be running)
    bool endRequested = false; // sequences: completed from one of its own callbacks
    std::uint8_t firing = 0;   // bit per Callback currently running
    int loops = 1;
    float overshoot = kStandardOvershoot;
    float period = 0;
    double delay = 0;
    double duration = 0;    // one cycle; a sequence's timeline length
    double position = 0;    // seconds since creation, delay included
    std::int64_t cycle = 0; // current cycle
    double local = -1;      // sequences: time within the cycle, -1 before the timeline starts
    double joinTime = 0;    // sequences: start of the last placed item
    std::uint64_t serial = 0;
    std::uint32_t parent = kNone;
    glm::dvec4 from{0.0};
    glm::dvec4 to{0.0};
    AnySetter setter;
    AnyGetter getter;
    std::array<std::function<void()>, 4> callbacks;
    const void* target = nullptr;
    std::string stringId;
    int intId = 0;
    bool hasIntId = false;
    std::vector<SequenceItem> items;
};

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore();
    ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    TweenRef CreateTweener(ValueKind kind, AnySetter setter, AnyGetter getter, const glm::dvec4& from,
                           const glm::dvec4& to, bool fromFixed, float duration);
    TweenRef CreateSequence();

    void Update(float scaledDelta, float unscaledDelta);

    /// The slot if `ref` still names a live tween of this core.
    TweenSlot* Resolve(const TweenRef& ref);
    TweenSlot& At(std::uint32_t index) { return (*chunks[index / kChunkSize])[index % kChunkSize]; }

    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index);
    void SetCallback(std::uint32_t index, Callback which, std::function<void()> callback);
    void From(std::uint32_t index, const glm::dvec4* value, ValueKind kind);
    /// Places a not yet started, free tween on a not yet started sequence's timeline at `start`.
    bool Place(std::uint32_t sequence, const TweenRef& child, double start);
    bool PlaceCallback(std::uint32_t sequence, std::function<void()> callback, double start);
    bool IsPlaying(std::uint32_t index);

    /// Kills (after completing, with `complete`) or completes every live top-level tween that existed
    /// when the call began and matches. Returns how many it affected.
    template <typename Match> int KillWhere(Match match, bool complete);
    template <typename Match> int CompleteWhere(Match match);
    template <typename Match> bool Any(Match match) const;
    int AliveCount() const { return alive; }

private:
    static constexpr std::uint32_t kChunkSize = 256;
    using Chunk = std::array<TweenSlot, kChunkSize>;

    // Keeps recycling off while callbacks may still hold slots.
    struct Scope {
        explicit Scope(TweenCore& c) : core(c) { ++core.depth; }
        ~Scope() {
            if (--core.depth == 0) core.Recycle();
        }
        TweenCore& core;
    };

    std::uint32_t Allocate();
    void MarkDead(std::uint32_t index);
    void Recycle();
    bool Fire(std::uint32_t index, Callback which);
    bool Alive(std::uint32_t index) { return At(index).state == SlotState::Alive; }

    // Playback (TweenPlayback.cpp).
    bool Goto(std::uint32_t index, double position);
    /// Sets the position; true when it lies inside the delay (rewinding a tween that went back into it).
    bool MoveIntoDelay(std::uint32_t index, double position);
    bool GotoTweener(std::uint32_t index, double position);
    bool GotoSequence(std::uint32_t index, double position);
    bool MoveSequence(std::uint32_t index, double position);
    bool AdvanceCycles(std::uint32_t index, std::int64_t cycle);
    bool MoveTimeline(std::uint32_t index, double from, double to);
    void Rewind(std::uint32_t index);
    void Startup(TweenSlot& slot);
    void Apply(TweenSlot& slot, std::int64_t cycle, double fraction);
    double TimelinePosition(const TweenSlot& slot, std::int64_t cycle, double local) const;
    double EndPosition(const TweenSlot& slot) const;

    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<std::uint32_t> order; // live and dead slots in creation order
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> recycled;
    std::uint64_t nextSerial = 1;
    int depth = 0;
    int alive = 0;
    bool dirty = false;
    bool updating = false;
};

template <typename Match> int TweenCore::KillWhere(Match match, bool complete) {
    Scope scope(*this);
    const std::uint64_t limit = nextSerial;
    const std::size_t count = order.size();
    int affected = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = order[i];
        TweenSlot& slot = At(index);
        if (slot.state != SlotState::Alive || slot.parent != kNone || slot.serial >= limit || !match(slot))
            continue;
        ++affected;
        Kill(index, complete);
    }
    return affected;
}

template <typename Match> int TweenCore::CompleteWhere(Match match) {
    Scope scope(*this);
    const std::uint64_t limit = nextSerial;
    const std::size_t count = order.size();
    int affected = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = order[i];
        TweenSlot& slot = At(index);
        if (slot.state != SlotState::Alive || slot.parent != kNone || slot.serial >= limit ||
            slot.loops < 0 || !match(slot))
            continue;
        ++affected;
        Complete(index);
    }
    return affected;
}

template <typename Match> bool TweenCore::Any(Match match) const {
    for (const std::uint32_t index : order) {
        const TweenSlot& slot = (*chunks[index / kChunkSize])[index % kChunkSize];
        if (slot.state == SlotState::Alive && slot.parent == kNone && match(slot)) return true;
    }
    return false;
}

} // namespace tf::detail
