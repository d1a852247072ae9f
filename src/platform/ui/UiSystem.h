#pragma once
/// UiSystem: the UI's engine system. BeginFrame turns the frame's touches into pointer events (add
/// the Input system to the engine first); Render lays out every canvas and fills the draw list in
/// draw order (canvases by sortingOrder, then objects in hierarchy order), which the renderer then
/// draws. Canvases are found on the root objects of every loaded scene.

#include "engine/EngineSystem.h"
#include "render/DrawList2D.h"
#include "ui/EventSystem.h"

#include <vector>

namespace tf {

class Canvas;
class Engine;
class Input;

class UiSystem : public EngineSystem {
public:
    UiSystem(Engine& engine, Input& input);

    void BeginFrame(const Time& time) override;
    void Render(const Time& time) override;

    /// Sizes canvases and applies layouts now, without drawing (for code that measures right away).
    void UpdateLayout();
    /// Active canvases in draw order.
    std::vector<Canvas*> Canvases() const;
    /// Every object that takes touches at this screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screen) const;

    EventSystem& eventSystem() { return events; }
    const DrawList2D& drawList() const { return list; }

private:
    Engine& engine;
    Input& input;
    EventSystem events;
    DrawList2D list;
};

} // namespace tf
