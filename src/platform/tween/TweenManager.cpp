/*
 * Passes the public calls on to one TweenCore and wraps the references it returns in handles. The
 * kill, complete and query calls differ only in the match they hand to the core, which itself
 * skips nested and dead slots. The manager holds the core through a shared_ptr while handles hold
 * weak ones, so handles go dead with the manager.
 */
#include "tween/TweenManager.h"

#include "tween/TweenCore.h"

namespace tf {

using detail::TweenSlot;

TweenManager::TweenManager() : core(std::make_shared<detail::TweenCore>()) {}
TweenManager::~TweenManager() = default;

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    core->Update(scaledDelta, unscaledDelta);
}

detail::TweenRef TweenManager::Create(ValueKind kind, detail::AnySetter setter, detail::AnyGetter getter,
                                      const glm::dvec4& from, const glm::dvec4& to, bool fromFixed,
                                      float duration) {
    return core->CreateTweener(kind, std::move(setter), std::move(getter), from, to, fromFixed, duration);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> action, bool unscaled) {
    // The wait is the duration of a tween without a value, not its delay, so OnStart runs at the
    // first update and the action at the end. Zero or negative seconds run it on the next update.
    Tween call(core->CreateTweener(ValueKind::None, {}, {}, {}, {}, true, seconds));
    call.SetUpdate(unscaled).OnComplete(std::move(action));
    return call;
}

Sequence TweenManager::CreateSequence() {
    return Sequence(core->CreateSequence());
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Slots without a target hold null, so without the first test a null argument would match all
    // of them.
    return core->KillWhere([target](const TweenSlot& s) { return target && s.target == target; }, complete);
}

int TweenManager::KillId(std::string_view id, bool complete) {
    return core->KillWhere([id](const TweenSlot& s) { return !id.empty() && s.stringId == id; }, complete);
}

int TweenManager::KillId(int id, bool complete) {
    // 0 is a usable id and also the field's default; the flag tells the two apart.
    return core->KillWhere([id](const TweenSlot& s) { return s.hasIntId && s.intId == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return core->KillWhere([](const TweenSlot&) { return true; }, complete);
}

int TweenManager::CompleteTarget(const void* target) {
    return core->CompleteWhere([target](const TweenSlot& s) { return target && s.target == target; });
}

int TweenManager::CompleteId(std::string_view id) {
    return core->CompleteWhere([id](const TweenSlot& s) { return !id.empty() && s.stringId == id; });
}

int TweenManager::CompleteId(int id) {
    return core->CompleteWhere([id](const TweenSlot& s) { return s.hasIntId && s.intId == id; });
}

int TweenManager::CompleteAll() {
    return core->CompleteWhere([](const TweenSlot&) { return true; });
}

bool TweenManager::IsTweening(const void* target) const {
    return core->Any([target](const TweenSlot& s) { return target && s.target == target && !s.paused; });
}

int TweenManager::ActiveCount() const {
    // The count drops as soon as a tween is marked dead, even if its slot is not yet recycled.
    return core->AliveCount();
}

} // namespace tf
