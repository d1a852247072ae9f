// The SDL side of Input: event translation and the gamepad and sensor handles.
#include "engine/AppInfo.h"
#include "input/Input.h"

#include <SDL.h>
#include <algorithm>

namespace tf {

// Owns one open controller and closes it on destruction. Held through unique_ptr, so the handle is
// closed once, when the pad is erased or Input is destroyed.
struct Input::Pad {
    SDL_GameController* handle = nullptr;
    SDL_JoystickID id = -1;
    ~Pad() {
        if (handle) SDL_GameControllerClose(handle);
    }
};

// Owns the opened accelerometer in the same way; id is kept to recognise its samples among sensor
// events.
struct Input::SensorHandle {
    SDL_Sensor* handle = nullptr;
    SDL_SensorID id = -1;
    ~SensorHandle() {
        if (handle) SDL_SensorClose(handle);
    }
};

Input::Input(const AppInfo& app) : app(app) {}

// Defined here, where Pad and SensorHandle are complete types, because destroying the unique_ptr
// members needs their destructors. Those members close their SDL handles after this body has run.
Input::~Input() {
    StopTextInput();
}

void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The repeat flag travels along so that Apply can tell auto-repeat from a fresh press.
        Queue(KeyEvent{event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0});
        break;
    case SDL_TEXTINPUT:
        Queue(TextEvent{event.text.text});
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        HandleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandleController(event);
        break;
    case SDL_SENSORUPDATE:
        // Samples are ignored until OpenDeviceSensors has succeeded, and then only the opened
        // sensor counts. The conversion uses the orientation set now, so a later
        // SetScreenOrientation does not affect samples already queued.
        if (sensor && event.sensor.which == sensor->id) {
            const glm::vec3 raw(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]);
            Queue(AccelEvent{ScreenAcceleration(raw, orientation)});
        }
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
    default:
        break;
    }
}

void Input::HandleMouse(const SDL_Event& event) {
    // Mouse coordinates are in window units, which differ from pixels on high-DPI screens.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        if (SDL_Window* window =
                SDL_GetWindowFromID(event.type == SDL_MOUSEMOTION  ? event.motion.windowID
                                    : event.type == SDL_MOUSEWHEEL ? event.wheel.windowID
                                                                   : event.button.windowID)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            // Refreshed before MouseToPixels runs below, which divides by this size. An empty size
            // is skipped and the last good one stays.
            if (w > 0 && h > 0) SetWindowSize(w, h);
        }
    // Touches also arrive as mouse events on phones; the finger events already cover them.
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            MouseMove(MouseToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        // Other buttons go to their own bitset and never make a finger.
        if (event.button.button != SDL_BUTTON_LEFT) {
            Queue(MouseButtonEvent{event.button.button, event.type == SDL_MOUSEBUTTONDOWN});
            break;
        }
        const glm::vec2 at =
            MouseToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        event.type == SDL_MOUSEBUTTONDOWN ? MouseDown(at) : MouseUp(at);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // With flipped scrolling SDL reports negated values; negating again gives one sign
            // convention on all systems.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Queue(WheelEvent{glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip});
        }
        break;
    default:
        break;
    }
}

// Scales window units to pixels and flips y to a bottom-left origin. With an 800x600 window on a
// 1600x1200 pixel screen, (100, 50) becomes (200, 1200 - 100) = (200, 1100). An unset window size
// means a scale of 1.
glm::vec2 Input::MouseToPixels(float x, float y) const {
    const float w = static_cast<float>(app.screenWidth), h = static_cast<float>(app.screenHeight);
    const float sx = windowSize.x > 0 ? w / static_cast<float>(windowSize.x) : 1.0f;
    const float sy = windowSize.y > 0 ? h / static_cast<float>(windowSize.y) : 1.0f;
    return {x * sx, h - y * sy};
}

void Input::HandleFinger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return; // a mouse replayed as a touch
    // SDL gives finger positions as fractions of the window with y down: (0.25, 0.25) on 1600x1200
    // becomes (400, 900).
    const glm::vec2 at(event.x * static_cast<float>(app.screenWidth),
                       (1.0f - event.y) * static_cast<float>(app.screenHeight));
    auto found = sdlFingers.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A repeated down for a known finger is dropped, so it keeps its id.
        if (found != sdlFingers.end()) return;
        const int id = AllocateFingerId(); // before the mouse lets go, so its id 0 is not reused at once
        if (mouseFingerDown) {             // a real touch takes over from the mouse
            mouseFingerDown = false;
            Queue(FingerEvent{0, TouchPhase::Canceled, mouseQueuedPos});
        }
        sdlFingers.emplace(event.fingerId, id);
        Queue(FingerEvent{id, TouchPhase::Began, at});
        return;
    }
    // Moves and releases of a finger whose press was not recorded have no id to report and are
    // dropped.
    if (found == sdlFingers.end()) return;
    // Copied out first, since erasing the entry invalidates the iterator. Erasing at queue time
    // lets the next touch, or the mouse, take the id at once; BeginFrame still keeps the old Ended
    // and a new Began in separate frames.
    const int id = found->second;
    if (event.type == SDL_FINGERUP) sdlFingers.erase(found);
    Queue(FingerEvent{id, event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, at});
}

void Input::HandleController(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; for a removed one it is the instance id.
        // That is why the instance id is looked up and stored in the pad here.
        if (SDL_GameController* handle = SDL_GameControllerOpen(event.cdevice.which)) {
            auto pad = std::make_unique<Pad>();
            pad->handle = handle;
            pad->id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
            pads.push_back(std::move(pad));
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        std::erase_if(pads, [&](const auto& pad) { return pad->id == event.cdevice.which; });
        // An unplugged pad sends no further releases, and the merged state does not record which
        // pad set what. All axes and buttons are therefore let go, or a held throttle would stick.
        for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
            Queue(AxisEvent{axis, 0.0f});
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
            Queue(ButtonEvent{button, false});
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const bool trigger = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                             event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // Raw values run from -32768 to 32767, so full negative deflection divides to slightly
        // below -1 and the clamp brings it back. Triggers are limited to 0..1.
        const float value = static_cast<float>(event.caxis.value) / 32767.0f;
        Queue(AxisEvent{event.caxis.axis, std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f)});
        break;
    }
    default:
        // HandleEvent sends only button down and up this far, so anything that is not a down is a
        // release.
        Queue(ButtonEvent{event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN});
        break;
    }
}

void Input::HandleWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(event.data1, event.data2);
    if (event.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
    // Keys released while another window has the focus never reach us: let go of everything.
    Queue(ReleaseAll{});
    // ReleaseAll does not touch fingers, so the mouse finger is cancelled separately. Clearing the
    // flag also keeps a later button release from queueing an Ended.
    if (mouseFingerDown) {
        mouseFingerDown = false;
        Queue(FingerEvent{0, TouchPhase::Canceled, mouseQueuedPos});
    }
}

void Input::SetWindowSize(int width, int height) {
    windowSize = {width, height};
}

bool Input::OpenDeviceSensors() {
    // Repeated calls keep the sensor that is already open.
    if (sensor) return true;
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        // An accelerometer that fails to open is passed over and the search goes on to the next
        // one.
        if (SDL_Sensor* handle = SDL_SensorOpen(i)) {
            sensor = std::make_unique<SensorHandle>();
            sensor->handle = handle;
            sensor->id = SDL_SensorGetInstanceID(handle);
            return true;
        }
    }
    return false;
}

void Input::StartTextInput() {
    if (!textInput && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
    // Set even when video is down, so textInputActive reports what was asked for, not whether SDL
    // was called.
    textInput = true;
}

void Input::StopTextInput() {
    // Does nothing in SDL unless text input was started, which lets the destructor call it
    // unconditionally.
    if (textInput && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
    textInput = false;
}

} // namespace tf
