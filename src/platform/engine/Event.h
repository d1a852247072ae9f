#pragma once
// Event<Args...>: a list of handlers raised in the order they were added.
// A handler may add or remove handlers (itself included) while the event is raised:
// removed handlers are not called again, added ones are called from the next raise on.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tf {

/// Identifies one added handler; 0 is never used.
using EventHandle = std::uint64_t;

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler. `owner` (optional) lets RemoveAll(owner) drop every handler of one listener.
    EventHandle Add(Handler handler, const void* owner = nullptr) {
        const EventHandle handle = ++lastHandle;
        entries.push_back({handle, owner, std::make_shared<Handler>(std::move(handler))});
        return handle;
    }

    void Remove(EventHandle handle) {
        for (Entry& entry : entries)
            if (entry.handle == handle) entry.handle = 0;
        Compact();
    }

    void RemoveAll(const void* owner) {
        for (Entry& entry : entries)
            if (entry.owner == owner) entry.handle = 0;
        Compact();
    }

    void Clear() {
        for (Entry& entry : entries)
            entry.handle = 0;
        Compact();
    }

    /// Calls every handler that was present when raising started and is still present.
    void Raise(Args... args) {
        ++raising;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].handle == 0) continue;
            std::shared_ptr<Handler> handler = entries[i].handler; // entries may grow while it runs
            (*handler)(args...);
        }
        --raising;
        Compact();
    }

    bool Empty() const {
        for (const Entry& entry : entries)
            if (entry.handle != 0) return false;
        return true;
    }

private:
    struct Entry {
        EventHandle handle;
        const void* owner;
        std::shared_ptr<Handler> handler;
    };

    void Compact() {
        if (raising > 0) return;
        std::erase_if(entries, [](const Entry& entry) { return entry.handle == 0; });
    }

    std::vector<Entry> entries;
    EventHandle lastHandle = 0;
    int raising = 0;
};

} // namespace tf
