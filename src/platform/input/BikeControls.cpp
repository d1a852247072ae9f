/*
 * Each control is the OR of keyboard keys and gamepad inputs read from Input, with nothing
 * remembered here, so opposite controls can both be true in the same frame.
 */
#include "input/BikeControls.h"

#include "input/Input.h"

namespace tf {

bool BikeControls::Throttle() const {
    // The trigger comparison is strict: a pull of 0.25 does not count yet, 0.26 does.
    return input.GetKey(SDL_SCANCODE_UP) || input.GetKey(SDL_SCANCODE_W) ||
           input.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold ||
           input.GetButton(SDL_CONTROLLER_BUTTON_A);
}

bool BikeControls::Brake() const {
    return input.GetKey(SDL_SCANCODE_DOWN) || input.GetKey(SDL_SCANCODE_S) ||
           input.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold ||
           input.GetButton(SDL_CONTROLLER_BUTTON_X);
}

bool BikeControls::LeanBack() const {
    // Left is the negative half of the stick axis, hence the negated threshold: -0.6 leans back,
    // -0.5 does not.
    return input.GetKey(SDL_SCANCODE_LEFT) || input.GetKey(SDL_SCANCODE_A) ||
           input.GetAxis(SDL_CONTROLLER_AXIS_LEFTX) < -kStickThreshold ||
           input.GetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
}

bool BikeControls::LeanForward() const {
    return input.GetKey(SDL_SCANCODE_RIGHT) || input.GetKey(SDL_SCANCODE_D) ||
           input.GetAxis(SDL_CONTROLLER_AXIS_LEFTX) > kStickThreshold ||
           input.GetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
}

bool BikeControls::BackPressed() const {
    // Uses the went-down queries, so a held key goes back once, not every frame.
    return input.GetKeyDown(SDL_SCANCODE_ESCAPE) || input.GetKeyDown(SDL_SCANCODE_AC_BACK) ||
           input.GetButtonDown(SDL_CONTROLLER_BUTTON_B) || input.GetButtonDown(SDL_CONTROLLER_BUTTON_START);
}

} // namespace tf
