#pragma once
/// UIManager: the popup manager on the root of the UI canvas; every caller goes through
/// `Instance`. It keeps every known popup in PopupList (registration order; its own container's
/// popups when it wakes, any other popup when it is first shown), shows a popup class (hiding the
/// others that are up, unless told not to), hides one, finds one, and computes the off-screen
/// positions popups slide from and to. A class without a popup is ignored silently. A delay of -1
/// means the standard 0.175 s of game time. The manager's first child is the popup container; its
/// rectangle (added when missing) is the reference of the off-screen positions.
/// A second manager of the same engine schedules its own object's destruction, yet takes over
/// `Instance` until then; one of another engine (engines side by side) simply takes over.

#include "engine/Component.h"
#include "ui_kit/MoveDirection.h"
#include "ui_kit/Navigator.h"
#include "ui_kit/PopupBase.h"
#include "ui_kit/PopupKey.h"

#include <glm/vec2.hpp>
#include <vector>

namespace tf {
class RectTransform;
class Transform;
} // namespace tf

namespace Pellam {

class UIManager : public tf::Component {
public:
    using Callback = PopupBase::Callback;

    static constexpr float kDefaultDelay = 0.175f;

    static inline UIManager* Instance = nullptr;
    static inline tf::Transform* RootTransform = nullptr;
    /// Every popup known, in registration order; a popup leaves it only when it is destroyed.
    static inline std::vector<PopupBase*> PopupList;
    static inline tf::RectTransform* RootRectTransform = nullptr;
    /// The cross-axis coordinate of the edge positions.
    static inline glm::vec2 startAnchoredPosition2D{0.0f};

    /// Who switches between the garage and races (not owned; set when the main scene is built).
    Navigator* navigator = nullptr;
    /// The current manager's navigator, or nullptr (no manager, or none handed in).
    static Navigator* Navigation() { return Instance ? Instance->navigator : nullptr; }

    /// Shows the first T after `delay` seconds of game time (at once for 0 with `hideAll`; the next
    /// frame for 0 without). With `hideAll`, every other popup that is up starts its exit now.
    template <typename T>
    void ShowPopup(Callback OnShowStart = {}, Callback OnShowComplete = {}, float delay = 0,
                   bool hideAll = true) {
        Show(KeyOf<T>(), std::move(OnShowStart), std::move(OnShowComplete), delay, hideAll);
    }
    template <typename T> void ShowPopup(float delay) { ShowPopup<T>({}, {}, delay, true); }
    template <typename T> void ShowPopup(bool hideAll) { ShowPopup<T>({}, {}, 0, hideAll); }
    template <typename T> void ShowPopup(float delay, bool hideAll) { ShowPopup<T>({}, {}, delay, hideAll); }

    template <typename T> void HidePopup(Callback OnHideComplete = {}) {
        if (PopupBase* popup = Find(KeyOf<T>())) popup->Hide(std::move(OnHideComplete));
    }
    /// The first popup in PopupList that is a T, or nullptr (T must be complete here).
    template <typename T> T* GetUI() { return static_cast<T*>(Find(KeyOf<T>())); }
    /// The same for a class that may be incomplete here.
    template <typename T> PopupBase* GetPopup() { return Find(KeyOf<T>()); }

    /// The anchored position that places `rectTransform` at `position`, from the root rectangle's
    /// size and the popup's size and pivot. Never fails: problems log a line and give (0, 0).
    static glm::vec2 GetPosBy(const tf::RectTransform* rectTransform, MoveDirection position);

    /// Appends a popup that is not listed yet (PopupBase::Show does this).
    static void Register(PopupBase& popup);
    /// Drops a popup that is going away (its destructor does this).
    static void Forget(PopupBase& popup);

    ~UIManager() override;

protected:
    void Awake() override;

private:
    static PopupBase* Find(PopupKey key);
    void Show(PopupKey key, Callback onShowStart, Callback onShowComplete, float delay, bool hideAll);
    tf::Routine DoShowPopup(PopupKey key, Callback onShowStart, Callback onShowComplete, float delay);
    void AddPopupList();

    tf::RectTransform* ownRect = nullptr;
};

} // namespace Pellam
