#pragma once
// Routine: a timed flow written as a C++20 coroutine. A Routine does nothing until it is started
// (Component::StartRoutine, or co_await from another routine, which runs it to its end first).
//
//   Routine Blink(Component& c) {
//       co_await WaitSeconds{0.5f};      // scaled game time: never ends while timeScale is 0
//       co_await WaitRealSeconds{0.5f};  // unscaled time
//       co_await NextFrame{};
//       const WaitUntil loaded{[&] { return ready; }};
//       co_await loaded;                 // named: GCC 12 destroys a temporary's lambda twice
//       co_await OtherRoutine();         // nested, resumes this one when it ends
//   }
//
// Every wait resumes at a later frame than the one it started in, checked after Update.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace tf {

using RoutineId = std::uint64_t;
struct RoutineState;

struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;        ///< set when started or awaited
        std::coroutine_handle<> continuation; ///< the routine awaiting this one, if any

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(WaitSeconds wait);
        auto await_transform(WaitRealSeconds wait);
        auto await_transform(NextFrame wait);
        auto await_transform(EndOfFrame wait);
        auto await_transform(WaitUntil wait);
        Routine&& await_transform(Routine&& nested) { return std::move(nested); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Awaiting a nested routine: it runs at once, and this one resumes when it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

/// What a suspended routine waits for; the scheduler checks it each frame.
enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct RoutineState {
    RoutineId id = 0;
    const void* owner = nullptr; ///< component that runs it (nullptr: the engine)
    Routine::Handle root;
    std::coroutine_handle<> current; ///< innermost running routine
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;        ///< for the seconds waits, on their own clock
    std::int64_t waitFrame = 0; ///< frame the wait started in
    std::function<bool()> condition;
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
};

/// Hands each awaited wait to the scheduler; implemented in RoutineScheduler.cpp.
void BeginWait(RoutineState& state, WaitKind kind, float seconds, std::function<bool()> condition);

inline Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

namespace detail {
struct WaitAwaiter {
    Routine::promise_type* promise;
    WaitKind kind;
    float seconds;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) {
        BeginWait(*promise->state, kind, seconds, std::move(condition));
    }
    void await_resume() const noexcept {}
};
} // namespace detail

inline auto Routine::promise_type::await_transform(WaitSeconds wait) {
    return detail::WaitAwaiter{this, WaitKind::ScaledSeconds, wait.seconds, {}};
}
inline auto Routine::promise_type::await_transform(WaitRealSeconds wait) {
    return detail::WaitAwaiter{this, WaitKind::RealSeconds, wait.seconds, {}};
}
inline auto Routine::promise_type::await_transform(NextFrame) {
    return detail::WaitAwaiter{this, WaitKind::NextFrame, 0, {}};
}
inline auto Routine::promise_type::await_transform(EndOfFrame) {
    return detail::WaitAwaiter{this, WaitKind::EndOfFrame, 0, {}};
}
inline auto Routine::promise_type::await_transform(WaitUntil wait) {
    return detail::WaitAwaiter{this, WaitKind::Until, 0, std::move(wait.condition)};
}

} // namespace tf
