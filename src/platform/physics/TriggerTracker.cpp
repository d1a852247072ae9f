#include "physics/TriggerTracker.h"

#include <algorithm>

namespace tf {

TriggerTracker::Pair& TriggerTracker::FindOrAdd(Key key) {
    for (Pair& pair : pairs)
        if (pair.key == key) return pair;
    pairs.push_back({key});
    return pairs.back();
}

std::vector<TriggerCall> TriggerTracker::Collect() {
    std::vector<TriggerCall> calls;
    std::vector<Key> order; // pairs in the order of their first event, for a stable call order
    for (const Change& change : events) {
        Pair& pair = FindOrAdd(change.key);
        if (!pair.changed) {
            pair.changed = true;
            pair.pending = pair.touching;
            order.push_back(change.key);
        }
        // Box2D ends a contact only after it began; a stray end (a fixture removed mid-step) is ignored.
        pair.pending = std::max(0, pair.pending + change.delta);
        pair.begun = pair.begun || change.delta > 0;
    }
    events.clear();
    for (const Pair& pair : pairs)
        if (!pair.changed && pair.touching > 0) calls.push_back({TriggerPhase::Stay, pair.key.a, pair.key.b});
    std::vector<TriggerCall> changes;
    for (const Key& key : order) {
        Pair& pair = FindOrAdd(key);
        const bool before = pair.touching > 0;
        const bool after = pair.pending > 0;
        if (!before && pair.begun)
            changes.push_back({TriggerPhase::Enter, key.a, key.b}); // maybe only briefly
        if (before && after) calls.push_back({TriggerPhase::Stay, key.a, key.b});
        if (!after && (before || pair.begun)) changes.push_back({TriggerPhase::Exit, key.a, key.b});
        pair.touching = pair.pending;
        pair.changed = false;
        pair.begun = false;
    }
    std::erase_if(pairs, [](const Pair& pair) { return pair.touching == 0; });
    // Enter and exit first, so a pair that starts this step is never reported as staying before it entered.
    changes.insert(changes.end(), calls.begin(), calls.end());
    return changes;
}

void TriggerTracker::Forget(ColliderId id) {
    std::erase_if(pairs, [id](const Pair& pair) { return pair.key.a == id || pair.key.b == id; });
    std::erase_if(events, [id](const Change& change) { return change.key.a == id || change.key.b == id; });
}

} // namespace tf
