/*
 * Feeds simulated keys, sticks, triggers and buttons into Input and checks what BikeControls makes
 * of them. Each injected event goes through a frame of Input before the controls are read. A table
 * covers which input drives which control, and a second test covers small movements and the single
 * firing of back.
 */
#include "input/BikeControls.h"

#include "engine/AppInfo.h"
#include "engine/Time.h"
#include "input/Input.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

// Unscoped, so that a failure message can print the control as a number.
enum Control { Throttle, Brake, LeanBack, LeanForward, Back };

// One row of the table: press injects the input, and control is the only one that may react to it.
struct Binding {
    const char* name;
    std::function<void(Input&)> press;
    Control control;
};

// Lets the table test ask for any control by value. The final return is reached only for a value
// outside the enumerators.
bool Read(const BikeControls& controls, Control c) {
    switch (c) {
    case Throttle:
        return controls.Throttle();
    case Brake:
        return controls.Brake();
    case LeanBack:
        return controls.LeanBack();
    case LeanForward:
        return controls.LeanForward();
    case Back:
        return controls.BackPressed();
    }
    return false;
}

// These helpers return a function to be run later, so they capture their arguments by value. Each
// lambda has its own type and is converted to std::function inside Binding.
auto Key(SDL_Scancode key) {
    return [key](Input& in) { in.InjectKey(key, true); };
}
auto Axis(SDL_GameControllerAxis axis, float value) {
    return [axis, value](Input& in) { in.InjectGamepadAxis(axis, value); };
}
auto Pad(SDL_GameControllerButton button) {
    return [button](Input& in) { in.InjectGamepadButton(button, true); };
}

TEST(BikeControls, EachBindingDrivesExactlyItsControl) {
    const Binding bindings[] = {
        {"Up", Key(SDL_SCANCODE_UP), Throttle},
        {"W", Key(SDL_SCANCODE_W), Throttle},
        {"right trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f), Throttle},
        {"Down", Key(SDL_SCANCODE_DOWN), Brake},
        {"S", Key(SDL_SCANCODE_S), Brake},
        {"left trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f), Brake},
        {"Left", Key(SDL_SCANCODE_LEFT), LeanBack},
        {"A", Key(SDL_SCANCODE_A), LeanBack},
        {"stick left", Axis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f), LeanBack},
        {"Right", Key(SDL_SCANCODE_RIGHT), LeanForward},
        {"D", Key(SDL_SCANCODE_D), LeanForward},
        {"d-pad right", Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), LeanForward},
        {"Esc", Key(SDL_SCANCODE_ESCAPE), Back},
        {"pad B", Pad(SDL_CONTROLLER_BUTTON_B), Back},
    };
    for (const Binding& b : bindings) {
        // New objects for each row, so that an input held in one row can't carry over into the
        // next.
        AppInfo app;
        Input input(app);
        Time time;
        // Injected input is only queued, so it has to come before BeginFrame, which applies it.
        b.press(input);
        ++time.frameCount;
        input.BeginFrame(time);
        BikeControls controls(input);
        // Reads all five controls for each input, so an input that also triggers a second control
        // fails the test.
        for (Control c : {Throttle, Brake, LeanBack, LeanForward, Back})
            EXPECT_EQ(Read(controls, c), c == b.control) << b.name << " control " << c;
    }
}

TEST(BikeControls, SmallStickAndTriggerMovementsAreIgnoredAndBackFiresOnce) {
    AppInfo app;
    Input input(app);
    Time time;
    // The stick at 0.3 and the trigger at 0.1 must count as rest, while the table's -0.9 and 0.8
    // must count as pressed.
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.3f);
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f);
    input.InjectKey(SDL_SCANCODE_ESCAPE, true);
    ++time.frameCount;
    input.BeginFrame(time);
    BikeControls controls(input);
    EXPECT_FALSE(controls.LeanForward());
    EXPECT_FALSE(controls.Throttle());
    EXPECT_TRUE(controls.BackPressed());
    // No release is injected, so Esc is still down in this second frame.
    ++time.frameCount;
    input.BeginFrame(time);
    EXPECT_FALSE(controls.BackPressed()) << "holding Esc goes back only once";
}

} // namespace
} // namespace tf::test
