#pragma once
/// Input: keys, touches (the mouse acts as finger 0 while no real touch is down), gamepad, typed text
/// and device tilt, sampled once per frame. SDL events (HandleEvent) and injected events queue up and
/// take effect together in BeginFrame, so every hook of a frame sees the same state.
/// Main thread only. Add it to the engine after the window (which pumps SDL events in its
/// BeginFrame) and before any system that reads it (the UI).

#include "engine/EngineSystem.h"
#include "input/Tilt.h"
#include "input/Touch.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <bitset>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tf {

class AppInfo;

class Input : public EngineSystem {
public:
    /// `app` gives the screen size in pixels used for touch and mouse positions; it must outlive Input.
    explicit Input(const AppInfo& app);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Queues one SDL event (keyboard, mouse, touch, gamepad, sensor, text, window focus and size).
    void HandleEvent(const SDL_Event& event);
    /// Applies everything queued since the last frame and rolls the "this frame" flags.
    void BeginFrame(const Time& time) override;
    /// The engine frame whose BeginFrame ran last (-1 before the first).
    long long frame() const { return lastFrame; }

    // --- keys (SDL scancodes: physical keys, independent of the layout) -----------------------
    /// Held now, or went down this frame.
    bool GetKey(SDL_Scancode key) const;
    bool GetKeyDown(SDL_Scancode key) const { return keysDown.test(key); }
    bool GetKeyUp(SDL_Scancode key) const { return keysUp.test(key); }
    /// Went down or auto-repeated this frame (text editing).
    bool GetKeyRepeat(SDL_Scancode key) const { return keysRepeat.test(key); }
    /// UTF-8 text typed this frame.
    const std::string& inputString() const { return typed; }

    // --- touches ------------------------------------------------------------------------------
    std::span<const Touch> touches() const { return activeTouches; }
    int touchCount() const { return static_cast<int>(activeTouches.size()); }
    /// Last known mouse position in pixels (origin bottom-left) and wheel movement this frame.
    glm::vec2 mousePosition() const { return mousePos; }
    glm::vec2 mouseScrollDelta() const { return wheel; }
    /// A mouse button other than the left one (which plays finger 0) held now: SDL_BUTTON_MIDDLE,
    /// SDL_BUTTON_RIGHT, ...
    bool GetMouseButton(int sdlButton) const;

    // --- gamepad (every connected pad merged) -------------------------------------------------
    /// Sticks -1..1 (y up is negative, as SDL reports), triggers 0..1.
    float GetAxis(SDL_GameControllerAxis axis) const;
    bool GetButton(SDL_GameControllerButton button) const;
    bool GetButtonDown(SDL_GameControllerButton button) const;

    // --- tilt ---------------------------------------------------------------------------------
    /// Screen-relative gravity in g (see Tilt.h). Q or E held: an emulated 30 degree tilt; otherwise
    /// the device accelerometer; (0, 0, 0) when there is none.
    glm::vec3 acceleration() const;
    bool hasAccelerometer() const { return haveSensorReading; }
    /// Opens the device accelerometer if SDL's sensor subsystem is up and has one. Returns whether it did.
    bool OpenDeviceSensors();
    void SetScreenOrientation(ScreenOrientation value) { orientation = value; }

    // --- text entry ---------------------------------------------------------------------------
    /// Starts or stops SDL text input (the on-screen keyboard on phones); only when video is up.
    void StartTextInput();
    void StopTextInput();
    bool textInputActive() const { return textInput; }

    /// Window size in window units when it differs from the pixel size (high-DPI); mouse positions are
    /// scaled by pixels / window units. Read from SDL's window with every mouse event when there is one.
    void SetWindowSize(int width, int height);

    // --- injection (tests, headless autoplay); queued like real events --------------------------
    /// A finger with the caller's id, in pixels. Counts as a real touch (hides the mouse finger).
    void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void InjectKey(SDL_Scancode key, bool down);
    void InjectMouseButton(bool down, glm::vec2 position);
    void InjectMouseMove(glm::vec2 position);
    void InjectMouseWheel(glm::vec2 delta);
    void InjectOtherMouseButton(int sdlButton, bool down) { Queue(MouseButtonEvent{sdlButton, down}); }
    void InjectText(std::string_view utf8);
    void InjectGamepadAxis(SDL_GameControllerAxis axis, float value);
    void InjectGamepadButton(SDL_GameControllerButton button, bool down);
    /// A sensor sample already in screen-relative g.
    void InjectAcceleration(glm::vec3 value);

private:
    struct FingerEvent {
        int id;
        TouchPhase phase;
        glm::vec2 position;
    };
    struct KeyEvent {
        SDL_Scancode key;
        bool down;
        bool repeat;
    };
    struct AxisEvent {
        int axis;
        float value;
    };
    struct ButtonEvent {
        int button;
        bool down;
    };
    struct TextEvent {
        std::string text;
    };
    struct WheelEvent {
        glm::vec2 delta;
    };
    struct MouseMoveEvent {
        glm::vec2 position;
    };
    struct AccelEvent {
        glm::vec3 value;
    };
    struct MouseButtonEvent {
        int button;
        bool down;
    };
    struct ReleaseAll {};
    using Pending = std::variant<FingerEvent, KeyEvent, AxisEvent, ButtonEvent, TextEvent, WheelEvent,
                                 MouseMoveEvent, AccelEvent, MouseButtonEvent, ReleaseAll>;
    struct Pad;
    struct SensorHandle;

    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void HandleController(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);
    glm::vec2 MouseToPixels(float x, float y) const;
    void MouseDown(glm::vec2 position);
    void MouseUp(glm::vec2 position);
    void MouseMove(glm::vec2 position);
    int AllocateFingerId() const;
    bool RealTouchDown() const;
    void Queue(Pending event) { pending.push_back(std::move(event)); }

    void Apply(const FingerEvent& event);
    void Apply(const KeyEvent& event);
    void Apply(const AxisEvent& event) { axes[event.axis] = event.value; }
    void Apply(const ButtonEvent& event);
    void Apply(const TextEvent& event) { typed += event.text; }
    void Apply(const WheelEvent& event) { wheel += event.delta; }
    void Apply(const MouseMoveEvent& event) { mousePos = event.position; }
    void Apply(const AccelEvent& event);
    void Apply(const MouseButtonEvent& event) {
        otherMouseButtons.set(static_cast<std::size_t>(event.button & 7), event.down);
    }
    void Apply(const ReleaseAll& event);
    void RollTouches();
    Touch* FindTouch(int id);

    const AppInfo& app;
    std::vector<Pending> pending;
    long long lastFrame = -1;

    std::bitset<SDL_NUM_SCANCODES> keysHeld, keysDown, keysUp, keysRepeat;
    std::string typed;

    std::vector<Touch> activeTouches;
    std::map<SDL_FingerID, int> sdlFingers; ///< SDL finger -> reported id
    std::set<int> injectedFingers;          ///< injected fingers that are down
    bool mouseFingerDown = false;           ///< the mouse currently plays finger 0
    glm::vec2 mouseQueuedPos{0.0f};         ///< mouse position as of the last queued event
    glm::vec2 mousePos{0.0f};
    glm::vec2 wheel{0.0f};
    std::bitset<8> otherMouseButtons;
    glm::ivec2 windowSize{0, 0}; ///< 0: same as the pixel size

    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttonsHeld, buttonsDown;
    std::vector<std::unique_ptr<Pad>> pads;

    std::unique_ptr<SensorHandle> sensor;
    ScreenOrientation orientation = ScreenOrientation::Landscape;
    glm::vec3 sensorReading{0.0f};
    bool haveSensorReading = false;
    bool textInput = false;
};

} // namespace tf
