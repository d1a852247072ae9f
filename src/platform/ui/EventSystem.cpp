/*
 * Keeps one Pointer per finger and turns each frame's touches into enter, exit, press, drag and
 * click calls. Process raycasts every touch, runs Press or Release on a phase change and otherwise
 * EnterExit and Drag, then lets go of fingers that are gone and handles the wheel and the selected
 * object. Between calls the targets are held as UiRefs; the raw pointers in PointerEventData are
 * filled from them by Refresh before handlers see them. Handlers may change the tree, so targets
 * are looked up again through the refs.
 */
#include "ui/EventSystem.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "input/Input.h"
#include "ui/EventInterfaces.h"
#include "ui/ExecuteEvents.h"

#include <algorithm>

namespace tf {

namespace {

// An object without a RectTransform gives an empty ref, so it cannot be remembered as pressed,
// dragged, hovered or selected.
UiRef RefTo(SceneObject* object) {
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->Ref() : UiRef{};
}

// Returns the deepest shared ancestor, which may be a or b itself. With either one null there is
// no match, and the walks in EnterExit then run up to the root.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->parent())
        for (SceneObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

constexpr double kDoubleClickSeconds = 0.3;

} // namespace

EventSystem::EventSystem(Input& input, Raycaster raycaster) : input(input), raycaster(std::move(raycaster)) {}

// Rebuilds the raw pointers from the refs. Hovered refs that no longer lead to an object are left
// out of the list handlers see, but stay in p.hovered.
void EventSystem::Refresh(Pointer& p) const {
    PointerEventData& d = p.data;
    d.pointerEnter = p.enter.object();
    d.pointerPress = p.press.object();
    d.rawPointerPress = p.rawPress.object();
    d.pointerDrag = p.drag.object();
    d.hovered.clear();
    for (const UiRef& h : p.hovered)
        if (SceneObject* o = h.object()) d.hovered.push_back(o);
}

template <typename Handler, typename Method>
void EventSystem::Send(Pointer& p, SceneObject* target, Method method) {
    if (!target) return;
    // Refreshed before each delivery, because a handler called just before may have changed what
    // the refs lead to.
    Refresh(p);
    ExecuteEvents::Execute<Handler>(target, [&](Handler& h) { (h.*method)(p.data); });
}

void EventSystem::Process(const Time& time) {
    std::vector<int> seen;
    for (const Touch& touch : input.touches()) {
        seen.push_back(touch.fingerId);
        ProcessTouch(touch, time.unscaledTime);
    }
    // A pointer whose finger vanished without an end (input reset) is let go without a click.
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        // A null target with canceled set still sends pointer up, end drag and the exits, so
        // handlers are not left in a pressed or dragging state.
        Release(it->second, nullptr, true);
        it = pointers.erase(it);
    }
    ProcessScroll();
    if (SceneObject* object = selected.object()) {
        BaseEventData data{this, &input, false};
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            object, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
}

void EventSystem::ProcessTouch(const Touch& touch, double now) {
    // Finds the finger's existing state or creates it; the identity fields below need setting only
    // once. The entry lasts until the touch ends or disappears.
    auto [it, fresh] = pointers.try_emplace(touch.fingerId);
    Pointer& p = it->second;
    PointerEventData& d = p.data;
    if (fresh) {
        d.eventSystem = this;
        d.input = &input;
        d.pointerId = touch.fingerId;
    }
    d.position = touch.position;
    d.delta = touch.deltaPosition;
    d.scrollDelta = glm::vec2(0.0f);
    const std::vector<RaycastResult> hits = raycaster(touch.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* current = d.pointerCurrentRaycast.gameObject;

    if (touch.phase == TouchPhase::Began) Press(p, current, now);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        // The last position has been raycast already, so a click is judged by where the finger was
        // lifted. Drag is not run on this frame, so the final movement sends no OnDrag.
        Release(p, current, touch.phase == TouchPhase::Canceled);
        pointers.erase(it);
        return;
    }
    EnterExit(p, current);
    Drag(p);
}

void EventSystem::Press(Pointer& p, SceneObject* current, double now) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Runs before the pointer down event. Pressing something with no select handler on it or above
    // it passes nullptr and so clears the selection.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(current));
    EnterExit(p, current);

    Refresh(p);
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no pointer down handler to take the press, the nearest click handler is recorded
    // instead, so Release can still match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    if (pressed && pressed == p.lastPress.object() && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    p.press = p.lastPress = RefTo(pressed);
    p.rawPress = RefTo(current);
    p.drag = RefTo(ExecuteEvents::GetEventHandler<IDragHandler>(current));
    // Sent at the press, before any movement, so the handler can turn off useDragThreshold in time
    // for the first Drag.
    Send<IInitializePotentialDragHandler>(p, p.drag.object(),
                                          &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    SceneObject* drag = p.drag.object();
    if (!drag || d.delta == glm::vec2(0.0f)) return;
    if (!d.dragging) {
        const glm::vec2 moved = d.position - d.pressPosition;
        // Compares squared lengths to avoid a root. With a threshold of 10, a move of (6, 7) gives
        // 85 and waits, while (6, 8) gives 100 and starts the drag.
        if (d.useDragThreshold && glm::dot(moved, moved) < pixelDragThreshold * pixelDragThreshold) return;
        Send<IBeginDragHandler>(p, drag, &IBeginDragHandler::OnBeginDrag);
        // Set after the call, so OnBeginDrag still sees dragging as false. Release sends OnEndDrag
        // only when this flag is set.
        d.dragging = true;
    }
    // Once another object drags (a list under a button), the press is over and will not click.
    if (SceneObject* pressed = p.press.object(); pressed && pressed != drag) {
        Send<IPointerUpHandler>(p, pressed, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        p.press = {};
        p.rawPress = {};
    }
    Send<IDragHandler>(p, p.drag.object(), &IDragHandler::OnDrag);
}

// Handlers get pointer up first, then the click, the end of the drag and finally the exits.
void EventSystem::Release(Pointer& p, SceneObject* current, bool canceled) {
    PointerEventData& d = p.data;
    SceneObject* pressed = p.press.object();
    Send<IPointerUpHandler>(p, pressed, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // The nearest click handler under the finger must be the very object that took the press. If a
    // child took pointer down but only its parent handles clicks, the two differ and no click is
    // sent.
    if (!canceled && pressed && pressed == clickTarget && d.eligibleForClick)
        Send<IPointerClickHandler>(p, pressed, &IPointerClickHandler::OnPointerClick);
    if (d.dragging) Send<IEndDragHandler>(p, p.drag.object(), &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.eligibleForClick = false;
    // Cleared before the exits go out, so exit handlers find no press or drag target in the event
    // data.
    p.press = {};
    p.rawPress = {};
    p.drag = {};
    EnterExit(p, nullptr);
}

// Enter and exit go to each object between the old target and the new one, up to the ancestor the
// two have in common (which the pointer never left).
void EventSystem::EnterExit(Pointer& p, SceneObject* target) {
    SceneObject* old = p.enter.object();
    if (old && old == target) return;
    // Also taken when the old target can no longer be found: everything still listed as hovered is
    // exited, and the new chain is then entered from scratch.
    if (!target || !old) {
        // The list is moved out first because Send reads p.hovered through Refresh, and a handler
        // could otherwise see objects being left as still hovered.
        std::vector<UiRef> leaving = std::move(p.hovered);
        p.hovered.clear();
        for (const UiRef& h : leaving)
            Send<IPointerExitHandler>(p, h.object(), &IPointerExitHandler::OnPointerExit);
        p.enter = {};
        if (!target) return;
        old = nullptr;
    }
    SceneObject* common = CommonRoot(old, target);
    for (SceneObject* o = old; o && o != common; o = o->parent()) {
        // Removed before the exit call, so the handler no longer sees this object in hovered.
        // Empty refs are dropped on the way.
        std::erase_if(p.hovered, [o](const UiRef& h) { return !h || h.object() == o; });
        Send<IPointerExitHandler>(p, o, &IPointerExitHandler::OnPointerExit);
    }
    p.enter = RefTo(target);
    std::size_t inserted = 0; // hovered stays deepest first, so leaving everything exits children first
    for (SceneObject* o = target; o && o != common; o = o->parent()) {
        // Going from a panel to a label in a button on that panel turns [panel, canvas] into
        // [label, button, panel, canvas]: the label goes in at 0 and the button at 1.
        if (UiRef ref = RefTo(o))
            p.hovered.insert(p.hovered.begin() + static_cast<std::ptrdiff_t>(inserted++), ref);
        Send<IPointerEnterHandler>(p, o, &IPointerEnterHandler::OnPointerEnter);
    }
}

// The wheel uses temporary event data with pointer id -1, so it leaves the finger states alone.
// Only the topmost hit and its ancestors are offered the scroll, not objects lying beneath it.
void EventSystem::ProcessScroll() {
    const glm::vec2 wheel = input.mouseScrollDelta();
    if (wheel == glm::vec2(0.0f)) return;
    const std::vector<RaycastResult> hits = raycaster(input.mousePosition());
    if (hits.empty()) return;
    PointerEventData d;
    d.eventSystem = this;
    d.input = &input;
    d.pointerId = -1;
    d.position = input.mousePosition();
    d.scrollDelta = wheel;
    d.pointerCurrentRaycast = hits.front();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hits.front().gameObject,
                                                    [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (selecting || object == selected.object()) return;
    selecting = true; // a handler that selects something else while we switch is ignored
    BaseEventData data{this, &input, false};
    if (SceneObject* old = selected.object())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Changed between the two calls: OnDeselect still finds the old object as the selection, and
    // OnSelect finds the new one.
    selected = RefTo(object);
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.enter;
}

// The result points into the map entry, so it must not be kept past the moment the finger is
// lifted and the entry erased.
const PointerEventData* EventSystem::pointer(int pointerId) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return nullptr;
    Refresh(it->second);
    return &it->second.data;
}

} // namespace tf
