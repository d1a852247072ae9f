#pragma once
/// Event data handed to UI event handlers. Pointer positions are screen pixels, origin bottom-left.
/// The object pointers are valid during the call; keep a UiRef to hold on to one.

#include <glm/glm.hpp>
#include <vector>

namespace tf {

class EventSystem;
class Input;
class SceneObject;

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    Input* input = nullptr;
    bool used = false;
    void Use() { used = true; }
};

struct RaycastResult {
    SceneObject* gameObject = nullptr;
    glm::vec2 screenPosition{0.0f};
    int sortingOrder = 0; ///< of the canvas
    int depth = 0;        ///< draw order within the canvas; higher is on top
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f}; ///< since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    double clickTime = 0; ///< unscaled seconds of the last click
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true; ///< a potential-drag handler may turn this off

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    SceneObject* pointerEnter = nullptr;    ///< the object the pointer is over
    SceneObject* pointerPress = nullptr;    ///< the object that took the press (or will take the click)
    SceneObject* rawPointerPress = nullptr; ///< the object under the pointer at the press
    SceneObject* pointerDrag = nullptr;     ///< the object that takes drag events
    std::vector<SceneObject*> hovered;      ///< pointerEnter and its ancestors that got an enter
};

} // namespace tf
