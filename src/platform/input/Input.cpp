/*
 * Replays queued events into held state and one-frame flags, and answers queries from those. The
 * Inject and Mouse methods only append to the queue, while the Apply overloads, run from
 * BeginFrame, change what queries read. There are thus two timelines: mouseFingerDown,
 * injectedFingers and mouseQueuedPos describe the end of the queue, while activeTouches and
 * mousePos describe the current frame. Code that queues events must consult the first group, and
 * code that reports state the second.
 */
#include "input/Input.h"

#include "engine/Time.h"

#include <algorithm>
#include <set>

namespace tf {

// Frame boundary: everything queued since the last frame becomes this frame's state, in order.
void Input::BeginFrame(const Time& time) {
    lastFrame = time.frameCount;
    // Only the one-frame flags are cleared; the held sets carry over and change through events
    // alone.
    keysDown.reset();
    keysUp.reset();
    keysRepeat.reset();
    buttonsDown.reset();
    typed.clear();
    wheel = glm::vec2(0.0f);
    // Must precede the replay: it drops touches that ended last frame and zeroes the deltas that
    // the replay adds to.
    RollTouches();

    // A finger reports one transition per frame: events after its Began or Ended wait for the next
    // frame, so a quick tap is still seen as a press followed by a release.
    std::set<int> settled;
    // Began, Moved and Ended of finger 3 queued together: Began applies now and settles 3, the
    // other two land here. Next frame Moved applies without settling, then Ended applies too.
    std::vector<Pending> later;
    for (Pending& event : pending) {
        if (const auto* finger = std::get_if<FingerEvent>(&event)) {
            if (settled.contains(finger->id)) {
                later.push_back(std::move(event));
                continue;
            }
            if (finger->phase != TouchPhase::Moved) settled.insert(finger->id);
        }
        std::visit([this](const auto& e) { Apply(e); }, event);
    }
    // Deferred events keep their order and precede anything queued later. No Apply overload may
    // call Queue, as that would grow the vector being looped over.
    pending = std::move(later);
}

void Input::RollTouches() {
    // A finished touch stays listed for the one frame in which it ended, so readers can see the
    // Ended or Canceled phase.
    std::erase_if(activeTouches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : activeTouches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
}

Touch* Input::FindTouch(int id) {
    auto it = std::find_if(activeTouches.begin(), activeTouches.end(),
                           [id](const Touch& t) { return t.fingerId == id; });
    // Points into activeTouches, so it is valid only until a touch is added or erased.
    return it == activeTouches.end() ? nullptr : &*it;
}

void Input::Apply(const FingerEvent& event) {
    Touch* touch = FindTouch(event.id);
    if (event.phase == TouchPhase::Began) {
        // A second Began for a finger already listed changes nothing, which keeps ids unique in
        // activeTouches.
        if (!touch)
            activeTouches.push_back(Touch{event.id, TouchPhase::Began, event.position, glm::vec2(0.0f)});
        return;
    }
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    // Adds up over the frame: moves from x 10 to 14 to 20 give a delta of 10. It must be computed
    // before position is overwritten.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    if (event.phase != TouchPhase::Moved || touch->phase != TouchPhase::Began) touch->phase = event.phase;
}

void Input::Apply(const KeyEvent& event) {
    if (event.down) {
        // Set for the first press as well as for repeats, whereas keysDown below needs a change
        // from released to held.
        keysRepeat.set(event.key);
        if (event.repeat || keysHeld.test(event.key)) return;
        keysHeld.set(event.key);
        // A press and release in one frame leave both keysDown and keysUp set.
        keysDown.set(event.key);
    } else if (keysHeld.test(event.key)) {
        keysHeld.reset(event.key);
        keysUp.set(event.key);
    }
}

void Input::Apply(const ButtonEvent& event) {
    // Rejects SDL's invalid button (-1) before the cast turns it into a huge bitset index.
    if (event.button < 0 || event.button >= SDL_CONTROLLER_BUTTON_MAX) return;
    const auto index = static_cast<std::size_t>(event.button);
    if (event.down && !buttonsHeld.test(index)) buttonsDown.set(index);
    buttonsHeld.set(index, event.down);
}

void Input::Apply(const AccelEvent& event) {
    sensorReading = event.value;
    haveSensorReading = true;
}

void Input::Apply(const ReleaseAll&) {
    // Takes the held keys before they are cleared, so each one reports a normal key-up this frame.
    // A real key-up arriving later finds the key not held and is ignored.
    keysUp |= keysHeld;
    keysHeld.reset();
    buttonsHeld.reset();
    otherMouseButtons.reset();
    std::fill(std::begin(axes), std::end(axes), 0.0f);
}

bool Input::GetMouseButton(int sdlButton) const {
    // The same mask as when the bit is set, keeping the index within the eight bits.
    return otherMouseButtons.test(static_cast<std::size_t>(sdlButton & 7));
}

bool Input::GetKey(SDL_Scancode key) const {
    // keysDown covers a tap that was pressed and released within one frame, when keysHeld is
    // already clear again.
    return keysHeld.test(key) || keysDown.test(key);
}

float Input::GetAxis(SDL_GameControllerAxis axis) const {
    return axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX ? axes[axis] : 0.0f;
}

bool Input::GetButton(SDL_GameControllerButton button) const {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX &&
           (buttonsHeld.test(static_cast<std::size_t>(button)) ||
            buttonsDown.test(static_cast<std::size_t>(button)));
}

bool Input::GetButtonDown(SDL_GameControllerButton button) const {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX &&
           buttonsDown.test(static_cast<std::size_t>(button));
}

glm::vec3 Input::acceleration() const {
    constexpr float kEmulatedDegrees = 30.0f;
    const bool left = GetKey(SDL_SCANCODE_Q);
    const bool right = GetKey(SDL_SCANCODE_E);
    // Q and E together cancel out and fall through to the sensor reading.
    if (left != right) return EmulatedTilt(right ? kEmulatedDegrees : -kEmulatedDegrees);
    return haveSensorReading ? sensorReading : glm::vec3(0.0f);
}

// --- injection -----------------------------------------------------------------------------------

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    // Stationary is the phase RollTouches assigns to a finger without news, not an event to queue.
    if (phase == TouchPhase::Stationary) return;
    if (phase == TouchPhase::Began) {
        // The mouse finger is cancelled first. If the injected finger also uses id 0, the Canceled
        // settles that id and the new Began is reported a frame later.
        if (mouseFingerDown) {
            mouseFingerDown = false;
            Queue(FingerEvent{0, TouchPhase::Canceled, mouseQueuedPos});
        }
        injectedFingers.insert(fingerId);
    } else if (phase != TouchPhase::Moved) {
        injectedFingers.erase(fingerId);
    }
    Queue(FingerEvent{fingerId, phase, position});
}

void Input::InjectKey(SDL_Scancode key, bool down) {
    Queue(KeyEvent{key, down, false});
}
void Input::InjectMouseButton(bool down, glm::vec2 position) {
    down ? MouseDown(position) : MouseUp(position);
}
void Input::InjectMouseMove(glm::vec2 position) {
    MouseMove(position);
}
void Input::InjectMouseWheel(glm::vec2 delta) {
    Queue(WheelEvent{delta});
}
void Input::InjectText(std::string_view utf8) {
    Queue(TextEvent{std::string(utf8)});
}
void Input::InjectGamepadAxis(SDL_GameControllerAxis axis, float value) {
    // Checked here because Apply indexes the axes array directly.
    if (axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX) Queue(AxisEvent{axis, value});
}
void Input::InjectGamepadButton(SDL_GameControllerButton button, bool down) {
    Queue(ButtonEvent{button, down});
}
void Input::InjectAcceleration(glm::vec3 value) {
    Queue(AccelEvent{value});
}

// --- the mouse as finger 0 -----------------------------------------------------------------------

bool Input::RealTouchDown() const {
    return !sdlFingers.empty() || !injectedFingers.empty();
}

void Input::MouseDown(glm::vec2 position) {
    Queue(MouseMoveEvent{position});
    mouseQueuedPos = position;
    // The pointer position is still tracked while a real touch is down, but the press makes no
    // finger.
    if (mouseFingerDown || RealTouchDown()) return;
    mouseFingerDown = true;
    Queue(FingerEvent{0, TouchPhase::Began, position});
}

void Input::MouseUp(glm::vec2 position) {
    Queue(MouseMoveEvent{position});
    mouseQueuedPos = position;
    // The finger may already have been cancelled by a real touch or by loss of focus; the late
    // button release must then not end finger 0.
    if (!mouseFingerDown) return;
    mouseFingerDown = false;
    Queue(FingerEvent{0, TouchPhase::Ended, position});
}

void Input::MouseMove(glm::vec2 position) {
    Queue(MouseMoveEvent{position});
    mouseQueuedPos = position;
    if (mouseFingerDown) Queue(FingerEvent{0, TouchPhase::Moved, position});
}

int Input::AllocateFingerId() const {
    // Picks the lowest id not in use: with 0 and 2 taken it returns 1. While the mouse plays
    // finger 0, the first real touch gets 1.
    std::set<int> used(injectedFingers);
    for (const auto& [sdlId, id] : sdlFingers)
        used.insert(id);
    if (mouseFingerDown) used.insert(0);
    int id = 0;
    while (used.contains(id))
        ++id;
    return id;
}

} // namespace tf
