/*
 * Drives the UI through a frame: BeginFrame lets the event system process input, and Render
 * refills the draw list from the active canvases. Layout, drawing and hit tests share Canvases and
 * WalkCanvas, so touches see objects in the same order as they are drawn. The event system reaches
 * the hit test through a callback to RaycastAll, which walks the canvases without calling Refresh
 * on them.
 */
#include "ui/UiSystem.h"

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/UiBoxCollider.h"
#include "ui/UiMesh.h"
#include "ui/UiTree.h"

#include <algorithm>

namespace tf {

// The callback captures this, so the system has to stay at one address for as long as events may
// use it.
UiSystem::UiSystem(Engine& engine, Input& input)
    : engine(engine), input(input), events(input, [this](glm::vec2 p) { return RaycastAll(p); }) {}

void UiSystem::BeginFrame(const Time& time) {
    // Equal frame numbers show that Input has already run this frame; otherwise the events would
    // be made from stale touches.
    TF_ASSERT(input.frame() == time.frameCount,
              "UiSystem::BeginFrame: the Input system must be added to the engine before the UiSystem");
    events.Process(time);
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> canvases;
    for (Scene* scene : engine.scenes().AllScenes())
        for (SceneObject* root : scene->GetRootGameObjects())
            if (Canvas* canvas = root->GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
                canvases.push_back(canvas);
    // A stable sort keeps canvases of equal sortingOrder in scene and root order, so which one is
    // on top doesn't change from frame to frame.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : Canvases()) {
        canvas->Refresh();
        // The visitor is empty because the walk itself syncs the rectangles and rebuilds the
        // layout groups.
        WalkCanvas(*canvas, [](const UiNode&) {});
    }
}

void UiSystem::Render(const Time& time) {
    list.Clear();
    const AppInfo& app = engine.app();
    list.screenSize = {static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
    UiMeshBuilder mesh(list);
    for (Canvas* canvas : Canvases()) {
        canvas->Refresh();
        const UiDrawContext context{canvas->appliedScale(), time.unscaledTime};
        WalkCanvas(*canvas, [&](const UiNode& node) {
            // This skips only the object's own graphics. Its children are still walked, since a
            // CanvasGroup with ignoreParentGroups can make them visible again.
            if (node.alpha <= 0.0f) return;
            bool placed = false;
            for (const auto& component : node.object->AllComponents()) { // no list made per object a frame
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (!graphic || !graphic->isActiveAndEnabled() || graphic->drawColor().a <= 0.0f) continue;
                // Set once per object, and only when the first visible graphic turns up.
                if (!placed) mesh.SetObject(node.toScreen, node.alpha, node.clip ? &*node.clip : nullptr);
                placed = true;
                graphic->Populate(mesh, context);
            }
        });
    }
}

std::vector<RaycastResult> UiSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (Canvas* canvas : Canvases()) {
        WalkCanvas(*canvas, [&](const UiNode& node) {
            // Counts each visited node, hit or not, and runs on across canvases, so a larger depth
            // means drawn later.
            ++depth;
            glm::vec2 local;
            if (!node.blocksRaycasts || (node.clip && !node.clip->Contains(screen)) ||
                !node.ScreenToLocal(screen, local))
                return;
            bool hit = false;
            // Graphics need a RectTransform to be hit, while box colliders are tested around the
            // local origin: size 100 with no offset covers -50 to 50. An object gives one result
            // however many of its parts are hit.
            if (node.rect)
                for (const Graphic* g : node.object->GetComponents<Graphic>())
                    hit = hit ||
                          (g->isActiveAndEnabled() && g->raycastTarget && node.rect->rect().Contains(local));
            for (const UiBoxCollider* box : node.object->GetComponents<UiBoxCollider>())
                hit = hit || (box->isActiveAndEnabled() &&
                              Rect{box->offset.x - box->size.x * 0.5f, box->offset.y - box->size.y * 0.5f,
                                   box->size.x, box->size.y}
                                  .Contains(local));
            if (hit) hits.push_back(RaycastResult{node.object, screen, canvas->sortingOrder, depth});
        });
    }
    std::reverse(hits.begin(), hits.end()); // drawn last is on top
    return hits;
}

} // namespace tf
