/*
 * Plays the entry and exit of a popup as tweens. Show and Hide both prepare the parts through
 * TakeParts, finish the animation already running on the same target, then start their own. The
 * target is the canvas group for a popup that fades and the rectangle for one that slides, and the
 * presence of the group alone selects the branch.
 */
#include "ui_kit/PopupBase.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui_kit/UIManager.h"
#include "tween/TweenManager.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

#include <algorithm>

namespace Pellam {

// Destructor rather than OnDestroy: a popup that never woke may still be listed or animated.
PopupBase::~PopupBase() {
    // The tween callbacks hold raw pointers to this popup and its parts, so the tweens have to go
    // before the popup does, just as its entry in the manager's list does.
    UIManager::Forget(*this);
    tf::TweenManager& tweens = engine().tweens();
    tweens.KillTarget(rectTransform);
    tweens.KillTarget(canvasGroup);
}

// A popup can hold several keys: when a base class and a derived class each declare themselves in
// their constructors, a lookup of either one finds it.
bool PopupBase::AnswersTo(PopupKey key) const {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void PopupBase::Awake() {
    TakeParts();
}

void PopupBase::OnEnable() {
    // The pointer leads into the data manager itself. Without a manager the previous value stays.
    if (DataManager::Instance) _player = &DataManager::Instance->_player;
}

// Also run by Show and Hide: a popup that starts inactive has not woken when it is first shown.
void PopupBase::TakeParts() {
    if (partsTaken) return;
    // Makes this run once, so changing animationIn or animationOut afterwards no longer adds a
    // group.
    partsTaken = true;
    tf::SceneObject& object = gameObject();
    rectTransform = object.GetComponent<tf::RectTransform>();
    if (!rectTransform) rectTransform = &object.AddComponent<tf::RectTransform>();
    if (animationIn == PopupAnim::FadeIn || animationOut == PopupAnim::FadeOut) {
        canvasGroup = object.GetComponent<tf::CanvasGroup>();
        if (!canvasGroup) canvasGroup = &object.AddComponent<tf::CanvasGroup>();
    }
    if (keys.empty()) tf::Log::Warning("[UIManager] " + object.name() + " answers to no popup class");
}

// Completing a running exit deactivates the popup; a popup being shown must end up active.
void PopupBase::EnsureActive() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void PopupBase::Show(Callback actionOnShowStart, Callback actionOnShowCompleted, Callback onHide) {
    UIManager::Register(*this);
    TakeParts();
    if (canvasGroup) canvasGroup->alpha = 0;
    gameObject().SetActive(true);
    tf::TweenManager& tweens = engine().tweens();
    // Comes before the placement below because completing a slide writes that slide's end
    // position, which would overwrite the start position.
    tweens.KillTarget(rectTransform, true);
    EnsureActive();
    const glm::vec2 start = UIManager::GetPosBy(rectTransform, positionStart);
    // Fading popups are placed here too, and their fade never moves them, so positionStart is
    // where they appear.
    rectTransform->SetAnchoredPosition(start);

    tf::Tween entry;
    tf::RectTransform* rect = rectTransform;
    if (tf::CanvasGroup* group = canvasGroup) {
        tweens.KillTarget(group, true);
        EnsureActive();
        entry = tweens.To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                 1.0f, timeAnimationIn);
        entry.SetTarget(group);
    } else {
        entry = tweens.FromTo<glm::vec2>([rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, start,
                                         glm::vec2(0.0f), timeAnimationIn);
        entry.SetTarget(rect);
    }
    entry.SetDelay(timeDelayIn).SetEase(easeIn).SetUpdate(true);
    entry.OnStart([this, action = std::move(actionOnShowStart)] {
        if (action) action();
        onShowStart.Raise();
    });
    entry.OnComplete([this, action = std::move(actionOnShowCompleted)] {
        if (action) action();
        onShowCompleted.Raise();
    });
    // Stored last on purpose: completing a running exit above runs and clears the stored callback,
    // so storing this one earlier would spend it on the old exit. An omitted callback clears
    // whatever was stored.
    actionOnHideCompleted = std::move(onHide);
}

void PopupBase::Hide(Callback onCompleted) {
    TakeParts();
    tf::TweenManager& tweens = engine().tweens();
    tf::Tween exit;
    if (tf::CanvasGroup* group = canvasGroup) {
        tweens.KillTarget(group, true);
        exit = tweens.To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                0.0f, timeAnimationOut);
        exit.SetTarget(group);
    } else {
        tf::RectTransform* rect = rectTransform;
        const glm::vec2 end = UIManager::GetPosBy(rect, positionOut);
        tweens.KillTarget(rect, true);
        // The getter supplies the starting point, so the slide leaves from where the popup stands
        // rather than from a fixed position.
        exit = tweens.To<glm::vec2>([rect] { return rect->anchoredPosition(); },
                                    [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, end,
                                    timeAnimationOut);
        exit.SetTarget(rect);
    }
    exit.SetDelay(timeDelayOut).SetEase(easeOut).SetUpdate(true);
    exit.OnComplete([this, onCompleted = std::move(onCompleted)] {
        // Taken before it runs, so a Show from inside it keeps the callback it stores.
        if (Callback stored = std::exchange(actionOnHideCompleted, {})) stored();
        onHideCompleted.Raise();
        if (onCompleted) onCompleted();
        // Comes last, so the callbacks and listeners above run before this step deactivates the
        // object.
        gameObject().SetActive(false);
    });
}

} // namespace Pellam
