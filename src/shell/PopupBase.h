#pragma once
/// PopupBase: a screen on the UI canvas, shown and hidden by the popup manager. This is the small
/// form the race needs until the full popup protocol exists: no animation; Show activates the popup
/// and runs its show callbacks at once, Hide runs the stored and the given callbacks and deactivates
/// it. A popup answers to the popup classes it declares with Answers<T>(); it joins the manager's
/// list when it wakes and leaves it when destroyed.

#include "engine/Component.h"
#include "shell/PopupKey.h"

#include <functional>
#include <vector>

namespace Pellam {

class PopupBase : public tf::Component {
public:
    using Callback = std::function<void()>;

    void Show(Callback onShowStart = {}, Callback onShowCompleted = {}, Callback onHideCompleted = {});
    void Hide(Callback onCompleted = {});
    void SetShow() { Show(); }
    void SetHide() { Hide(); }

    template <typename T> void Answers() { keys.push_back(KeyOf<T>()); }
    bool AnswersTo(PopupKey key) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<PopupKey> keys;
    Callback actionOnHideCompleted;
};

} // namespace Pellam
