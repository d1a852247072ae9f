/*
 * Turns key and gamepad presses into focus moves and button presses for whichever enabled screen
 * is on top. Enabled instances register in the shared list `up`, and in each frame Update lets
 * only the top one act. The shared `usedFrame` records the frame of a handled key, so that a
 * screen uncovered by it waits for the next frame. Within a screen, `focus` is an index into
 * `buttons`, while `marked` is the button actually drawn larger; Mark brings the second in line
 * with the first.
 */
#include "screens/gates/KeyFocus.h"

#include "engine/Engine.h"
#include "input/Input.h"
#include "ui/Button.h"
#include "ui_kit/BackKey.h"

#include <algorithm>

namespace Pellam {

namespace {

bool Down(const tf::Input& input, std::initializer_list<SDL_Scancode> keys,
          std::initializer_list<SDL_GameControllerButton> pad) {
    for (SDL_Scancode key : keys)
        if (input.GetKeyDown(key)) return true;
    for (SDL_GameControllerButton button : pad)
        if (input.GetButtonDown(button)) return true;
    return false;
}

} // namespace

KeyFocus::~KeyFocus() {
    std::erase(up, this);
    // `claiming` is already false if OnDisable ran, so a claim is given back exactly once.
    if (claiming) --BackKey::claims;
}

void KeyFocus::OnEnable() {
    up.push_back(this);
    shown = false;
    Reset();
    // `back` is read at this moment: set it before the screen is enabled, or the claim waits until
    // the next time it is.
    if (back && !claiming) {
        claiming = true;
        ++BackKey::claims;
    }
}

void KeyFocus::OnDisable() {
    std::erase(up, this);
    if (claiming) {
        claiming = false;
        --BackKey::claims;
    }
    if (marked) marked->transform().localScale = glm::vec3(1.0f);
    marked = nullptr;
}

bool KeyFocus::OnTop() const {
    const KeyFocus* top = nullptr;
    for (const KeyFocus* focus : up)
        if (!top || focus->priority >= top->priority) top = focus;
    return top == this;
}

bool KeyFocus::Usable(const tf::Button* button) const {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

tf::Button* KeyFocus::Focused() const {
    if (focus < 0 || focus >= static_cast<int>(buttons.size())) return nullptr;
    return Usable(buttons[static_cast<std::size_t>(focus)]) ? buttons[static_cast<std::size_t>(focus)]
                                                            : nullptr;
}

void KeyFocus::Reset() {
    focus = -1;
    Move(1);
}

// Steps in a circle to the next usable button. With three buttons and no focus, step 1 tries 0, 1,
// 2 and step -1 tries 2, 1, 0; from 0, step -1 goes to 2, the added count keeping the index from
// turning negative. If none is usable, `focus` stays as it was.
void KeyFocus::Move(int step) {
    const int count = static_cast<int>(buttons.size());
    const int start = focus >= 0 ? focus : (step > 0 ? -1 : count);
    for (int tried = 1; tried <= count; ++tried) {
        const int at = ((start + step * tried) % count + count) % count;
        if (Usable(buttons[static_cast<std::size_t>(at)])) {
            focus = at;
            break;
        }
    }
    Mark();
}

void KeyFocus::Mark() {
    tf::Button* now = shown ? Focused() : nullptr;
    if (now == marked) return;
    // The mark ends at scale 1, not at an earlier value, so the listed buttons should rest at
    // scale 1.
    if (marked) marked->transform().localScale = glm::vec3(1.0f);
    marked = now;
    if (marked) marked->transform().localScale = glm::vec3(focusScale, focusScale, 1);
}

void KeyFocus::Update() {
    const tf::Input* input = engine().FindSystem<tf::Input>();
    // A key acts once: the screen it closes does not hand it to the one below in the same frame.
    if (!input || !OnTop() || usedFrame == input->frame()) return;
    if (back && Down(*input, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}, {SDL_CONTROLLER_BUTTON_B})) {
        // Noted before the action runs, since the action may close this screen and bring up
        // another whose Update is still to come in this frame.
        usedFrame = input->frame();
        back();
        return;
    }
    const bool leftKey = Down(*input, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT});
    const bool rightKey =
        Down(*input, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
    if (const auto& own = leftKey ? left : rightKey ? right : nullptr; own) {
        usedFrame = input->frame();
        return own();
    }
    const bool previous =
        leftKey || Down(*input, {SDL_SCANCODE_UP, SDL_SCANCODE_W}, {SDL_CONTROLLER_BUTTON_DPAD_UP});
    const bool next = rightKey || Down(*input, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S, SDL_SCANCODE_TAB},
                                       {SDL_CONTROLLER_BUTTON_DPAD_DOWN});
    const bool press = Down(*input, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE},
                            {SDL_CONTROLLER_BUTTON_A});
    if (previous || next || press) {
        const bool firstKey = !shown;
        shown = true;
        if (!Focused()) Reset();
        // The first key only reveals the focus without moving it, but Return as the first key
        // reveals it and presses at once.
        if (!firstKey && (previous || next)) Move(previous ? -1 : 1);
        Mark();
        usedFrame = input->frame();
        if (press)
            if (tf::Button* button = Focused()) button->Press();
    } else {
        Mark(); // a button shown or hidden meanwhile
    }
}

} // namespace Pellam
