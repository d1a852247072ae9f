#pragma once
/// KeyFocus: keyboard and gamepad for a screen of buttons. Arrows, WASD, Tab or the d-pad move the
/// focus through `buttons` (in order, skipping hidden and disabled ones); Return, Space or gamepad A
/// press the focused one; the back key (Esc, the phone's back key, gamepad B) runs `back`, when set,
/// and is then claimed for the screen while it is up. The focused button is drawn larger once a key
/// has been used (the first arrow only shows it). Left and right can be given their own actions
/// (`left`/`right`, e.g. a number picker). Put it on the screen's root object.

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace tf {
class Button;
class Input;
} // namespace tf

namespace Pellam {

class KeyFocus : public tf::Component {
public:
    std::vector<tf::Button*> buttons;
    std::function<void()> back;
    std::function<void()> left, right;
    float focusScale = 1.08f;
    int priority = 0;

    /// Moves the focus to the first usable button (when the buttons change).
    void Reset();
    tf::Button* Focused() const;
    /// This screen takes the keys: no other one of a higher priority, or shown later, is up.
    bool OnTop() const;

    ~KeyFocus() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Usable(const tf::Button* button) const;
    void Move(int step);
    void Mark();

    int focus = -1;
    bool shown = false; ///< a key was used: the focus is drawn
    bool claiming = false;
    tf::Button* marked = nullptr;
    static inline std::vector<KeyFocus*> up; ///< enabled ones, in the order they were shown
    static inline long long usedFrame = -1;  ///< the input frame whose keys a screen acted on
};

} // namespace Pellam
