#pragma once
/// EventSystem: turns the frame's touches into pointer events on UI objects. Each finger (the mouse
/// is finger 0) is its own pointer: it enters and exits objects as it slides, presses the object it
/// goes down on, starts a drag once it moved pixelDragThreshold pixels, and clicks when it is lifted
/// over the object it pressed (unless a drag of another object took over). A lifted finger exits
/// everything it was over. Pressing also moves the selection (text fields) to the pressed object.
/// Targets come from the raycaster: the topmost hit first.

#include "ui/EventData.h"
#include "ui/RectTransform.h"

#include <functional>
#include <map>
#include <vector>

namespace tf {

class Input;
struct Time;
struct Touch;

class EventSystem {
public:
    using Raycaster = std::function<std::vector<RaycastResult>(glm::vec2 screen)>;

    EventSystem(Input& input, Raycaster raycaster);

    float pixelDragThreshold = 10.0f;

    /// Delivers this frame's pointer, scroll and selection events. Called by UiSystem::BeginFrame.
    void Process(const Time& time);

    SceneObject* currentSelectedGameObject() const { return selected.object(); }
    /// Deselects the current object and selects `object` (nullptr: nothing).
    void SetSelectedGameObject(SceneObject* object);
    /// Whether the pointer is over a UI object that takes touches.
    bool IsPointerOverGameObject(int pointerId) const;
    /// The pointer's state (its objects refreshed now), or nullptr when that finger is not down.
    const PointerEventData* pointer(int pointerId);
    std::vector<RaycastResult> RaycastAll(glm::vec2 screen) const { return raycaster(screen); }

private:
    struct Pointer {
        PointerEventData data;
        UiRef enter, press, rawPress, drag, lastPress;
        std::vector<UiRef> hovered;
    };

    void ProcessTouch(const Touch& touch, double now);
    void Press(Pointer& p, SceneObject* current, double now);
    void Release(Pointer& p, SceneObject* current, bool canceled);
    void Drag(Pointer& p);
    void EnterExit(Pointer& p, SceneObject* target);
    void ProcessScroll();
    void Refresh(Pointer& p) const;
    template <typename Handler, typename Method> void Send(Pointer& p, SceneObject* target, Method method);

    Input& input;
    Raycaster raycaster;
    std::map<int, Pointer> pointers;
    UiRef selected;
    bool selecting = false;
};

} // namespace tf
