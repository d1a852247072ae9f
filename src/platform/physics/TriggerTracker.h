#pragma once
/// TriggerTracker: turns the begin/end contact events of one physics step into trigger enter, stay
/// and exit calls. A collider pair may touch through several fixtures (a sensor across two chain
/// edges): it enters when its first contact begins and exits when its last one ends, so sliding
/// from edge to edge stays one continuous touch. Ids are the world's collider ids.

#include <cstdint>
#include <vector>

namespace tf {

using ColliderId = std::uint64_t;

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerCall {
    TriggerPhase phase;
    ColliderId a;
    ColliderId b;
    friend bool operator==(const TriggerCall&, const TriggerCall&) = default;
};

class TriggerTracker {
public:
    /// Records one contact between a trigger and another collider starting or ending (during a step).
    void Begin(ColliderId a, ColliderId b) { events.push_back({Canonical(a, b), +1}); }
    void End(ColliderId a, ColliderId b) { events.push_back({Canonical(a, b), -1}); }

    /// The calls of the step that just ran: enters and exits in the order their pairs first
    /// changed, then a stay for every pair that touched before the step and still does.
    std::vector<TriggerCall> Collect();
    /// The collider left the world: its pairs end without exit calls.
    void Forget(ColliderId id);
    std::size_t PairCount() const { return pairs.size(); }

private:
    struct Key {
        ColliderId a, b;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Pair {
        Key key;
        int touching = 0;     ///< contacts at the end of the last collected step
        int pending = 0;      ///< contacts after this step's events
        bool changed = false; ///< had an event this step
        bool begun = false;   ///< one of those events was a begin
    };
    struct Change {
        Key key;
        int delta;
    };
    static Key Canonical(ColliderId a, ColliderId b) { return a < b ? Key{a, b} : Key{b, a}; }
    Pair& FindOrAdd(Key key);

    std::vector<Pair> pairs;
    std::vector<Change> events;
};

} // namespace tf
