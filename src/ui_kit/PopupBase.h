#pragma once
/// PopupBase: the base of every screen on the UI canvas. Show activates the popup and plays its
/// entry: a slide from `positionStart` to the anchored position (0, 0), or, for a popup that fades
/// (it declares FadeIn or FadeOut and carries an opacity group), a fade in. Hide plays the exit and
/// deactivates the popup at its end. Both run on unscaled time, so popups move while the game is
/// paused, and each first completes the animation still running on the popup. A popup answers to
/// the popup classes it declares with Answers<T>() (each popup class declares itself in its
/// constructor); it joins UIManager::PopupList the first time it is shown, if not before.
/// Set the fields before the popup first wakes or is shown: the fade decision is made then.

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui_kit/MoveDirection.h"
#include "ui_kit/PopupAnim.h"
#include "ui_kit/PopupKey.h"
#include "tween/Ease.h"

#include <functional>
#include <vector>

namespace tf {
class CanvasGroup;
class RectTransform;
} // namespace tf

namespace Pellam {

struct PlayerModel;

class PopupBase : public tf::Component {
public:
    using Callback = std::function<void()>;

    tf::Event<> onHideCompleted;                ///< raised when an exit completes
    tf::RectTransform* rectTransform = nullptr; ///< the popup's rectangle (added when missing)
    tf::CanvasGroup* canvasGroup = nullptr;     ///< present only on popups that fade
    Callback actionOnHideCompleted;             ///< run once, at the end of the next exit
    PopupAnim animationIn = PopupAnim::SlideIn;
    tf::Ease easeIn = tf::Ease::OutCubic;
    MoveDirection positionStart = MoveDirection::BottomScreenEdge;
    float timeAnimationIn = 0.25f; ///< seconds
    float timeDelayIn = 0;         ///< seconds before the entry starts
    tf::Event<> onShowStart;       ///< raised when the entry starts (after its delay)
    tf::Event<> onShowCompleted;   ///< raised when the entry completes
    PopupAnim animationOut = PopupAnim::SlideOut;
    tf::Ease easeOut = tf::Ease::InCubic;
    MoveDirection positionOut = MoveDirection::BottomScreenEdge;
    float timeAnimationOut = 0.175f; ///< seconds
    float timeDelayOut = 0;          ///< seconds before the exit starts
    /// The data service's player record, refreshed each time the popup becomes active.
    PlayerModel* _player = nullptr;

    ~PopupBase() override;

    /// Activates the popup and plays its entry. The start and complete callbacks run when the entry
    /// starts and completes, each before the matching event; `actionOnHideCompleted` replaces the
    /// stored one for the next exit.
    void Show(Callback actionOnShowStart = {}, Callback actionOnShowCompleted = {},
              Callback actionOnHideCompleted = {});
    /// Plays the exit; at its end: the stored callback (then forgotten), onHideCompleted,
    /// `onCompleted`, and the popup is deactivated.
    void Hide(Callback onCompleted = {});
    void SetShow() { Show(); }
    void SetHide() { Hide(); }

    /// Declares that this popup is a T for UIManager's lookups (T may be incomplete here).
    template <typename T> void Answers() { keys.push_back(KeyOf<T>()); }
    bool AnswersTo(PopupKey key) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override {}

private:
    void TakeParts();
    void EnsureActive();

    std::vector<PopupKey> keys;
    bool partsTaken = false;
};

} // namespace Pellam
