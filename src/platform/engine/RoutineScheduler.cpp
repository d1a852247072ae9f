/*
 * Runs coroutines until they end or are stopped, with one RoutineState shared by a root routine
 * and those it awaits. Awaiting a wait records its kind in that state and suspends; Resume then
 * turns a duration into a clock time, and the two passes over the list use Due to pick what to
 * continue. Ending and stopping only set flags, and Sweep destroys the frames once no routine is
 * being resumed.
 */
#include "engine/RoutineScheduler.h"

#include "engine/Log.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace tf {
namespace {
// Float sums of frame deltas land a hair under round numbers; resume on them, not a frame late.
constexpr double kTimeTolerance = 1e-5;
} // namespace

// Hands the shared state down to the nested routine and makes it current, so that a wait inside it
// resumes it directly. Returning its handle transfers control to it at once.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    RoutineState* state = awaiting.promise().state;
    handle.promise().state = state;
    handle.promise().continuation = awaiting;
    state->current = handle;
    return handle;
}

// Continues the awaiting routine, or marks the state finished when there is none. After a stop the
// awaiting routine is not continued, so an exception in a nested routine ends the whole chain.
std::coroutine_handle<> Routine::promise_type::Final::await_suspend(Handle h) noexcept {
    promise_type& promise = h.promise();
    RoutineState* state = promise.state;
    if (promise.continuation && !state->stopRequested) {
        state->current = promise.continuation;
        return promise.continuation;
    }
    state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type for the message.
        throw;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("[Routine] stopped by an exception: {}", e.what()));
    } catch (...) {
        Log::Error("[Routine] stopped by an unknown exception");
    }
    state->stopRequested = true;
}

void BeginWait(RoutineState& state, WaitKind kind, float seconds, std::function<bool()> condition) {
    state.wait = kind;
    state.condition = std::move(condition);
    state.resumeAt = seconds; // made absolute by the scheduler, which knows the clocks
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states)
        state->root.destroy();
}

RoutineId RoutineScheduler::Start(Routine routine, const void* owner) {
    Routine::Handle root = routine.Release();
    if (!root) return 0;
    auto state = std::make_unique<RoutineState>();
    state->id = ++lastId;
    state->owner = owner;
    state->root = root;
    state->current = root;
    root.promise().state = state.get();
    RoutineState& ref = *state;
    states.push_back(std::move(state));
    // Runs the routine up to its first wait before Start returns. The reference survives routines
    // started meanwhile, because the list holds pointers and Sweep does nothing during a resume.
    Resume(ref);
    const RoutineId id = ref.id;
    // Read before Sweep, which may free the state. A routine that ended without waiting gives 0.
    const bool alive = !ref.finished && !ref.stopRequested;
    Sweep();
    return alive ? id : 0;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& state : states)
        if (state->id == id) state->stopRequested = true;
    Sweep();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (auto& state : states)
        if (state->owner == owner) state->stopRequested = true;
    Sweep();
}

bool RoutineScheduler::Due(const RoutineState& state, bool endOfFrame) const {
    if (state.finished || state.stopRequested || state.running) return false;
    // Skips the frame test below, so a wait begun earlier in this frame can end in this pass.
    if (endOfFrame) return state.wait == WaitKind::EndOfFrame;
    // A wait begun in frame 7 is first checked in frame 8, even one of zero seconds.
    if (state.waitFrame >= time.frameCount) return false;
    switch (state.wait) {
    case WaitKind::ScaledSeconds:
        return time.time + kTimeTolerance >= state.resumeAt;
    case WaitKind::RealSeconds:
        return time.unscaledTime + kTimeTolerance >= state.resumeAt;
    case WaitKind::Until:
        return !state.condition || state.condition();
    case WaitKind::NextFrame:
    case WaitKind::None:
        return true;
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineState& state) {
    ++resuming;
    state.running = true;
    // Cleared before resuming, since the routine sets its next wait while it runs.
    state.wait = WaitKind::None;
    state.condition = nullptr;
    state.current.resume();
    state.running = false;
    state.waitFrame = time.frameCount;
    // BeginWait left a plain duration here: 0.5 seconds begun at time 12 becomes 12.5.
    if (state.wait == WaitKind::ScaledSeconds) state.resumeAt += time.time;
    if (state.wait == WaitKind::RealSeconds) state.resumeAt += time.unscaledTime;
    --resuming;
}

void RoutineScheduler::ResumeUpdateWaits() {
    // Held up for the whole loop, so that a Stop called from a routine or a condition cannot erase
    // entries and shift the indices.
    ++resuming;
    const std::size_t count = states.size(); // routines started meanwhile wait for the next frame
    for (std::size_t i = 0; i < count; ++i)
        if (Due(*states[i], false)) Resume(*states[i]);
    --resuming;
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ++resuming;
    const std::size_t count = states.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Due(*states[i], true)) Resume(*states[i]);
    --resuming;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A count, not a flag, because a routine may start another while it runs; only the outermost
    // call may erase.
    if (resuming > 0) return;
    std::erase_if(states, [](const std::unique_ptr<RoutineState>& state) {
        if (!state->finished && !state->stopRequested) return false;
        // Destroying the root is enough: a nested Routine object lives in the frame that awaits it
        // and destroys its own coroutine.
        state->root.destroy();
        return true;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        states.begin(), states.end(), [](const auto& s) { return !s->finished && !s->stopRequested; }));
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(states.begin(), states.end(),
                       [id](const auto& s) { return s->id == id && !s->finished && !s->stopRequested; });
}

} // namespace tf
