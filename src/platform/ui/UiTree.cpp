/*
 * Walks a canvas depth first and hands the visitor a UiNode for each active object. Each node
 * starts as a copy of its parent's, so matrix, alpha, touch blocking and clip pass down to
 * children without leaking to siblings. One Walker serves a single walk and remembers the scroll
 * viewports it has met, while ScreenToLocal reverses a node's matrix for hit tests.
 */
#include "ui/UiTree.h"

#include "engine/SceneObject.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/LayoutGroup.h"
#include "ui/RectMask2D.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace tf {

namespace {

struct Walker {
    const std::function<void(const UiNode&)>& visit;
    // Filled when a ScrollRect is visited, so a viewport is clipped only if the walk reaches it at
    // or after its ScrollRect.
    std::vector<const RectTransform*> viewports; ///< scroll viewports met on the way, to be clipped

    // Read right to left: scale, then rotation, then translation, all relative to the parent.
    static glm::mat4 Local(const Transform& t) {
        return glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
               glm::scale(glm::mat4(1.0f), t.localScale);
    }

    // Gives the upright box around the four transformed corners. For a rotated rectangle it is
    // larger than the shape itself: a 100 by 100 square turned 45 degrees gives about 141 by 141.
    static Rect ScreenBounds(const glm::mat4& m, const Rect& r) {
        const glm::vec2 local[4] = {r.min(), {r.x, r.max().y}, r.max(), {r.max().x, r.y}};
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (const glm::vec2& p : local) {
            const glm::vec2 s(m * glm::vec4(p, 0.0f, 1.0f));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        return Rect::MinMax(lo, hi);
    }

    void Node(SceneObject& object, const UiNode& parent) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object.activeInHierarchy()) return;
        UiNode node = parent;
        node.object = &object;
        node.rect = object.GetComponent<RectTransform>();
        // Sync and Rebuild run before the transform is read and before the children are visited,
        // so whatever they move is already in place for this walk.
        if (node.rect) node.rect->Sync();
        if (auto* layout = object.GetComponent<LayoutGroup>(); layout && layout->isActiveAndEnabled())
            layout->Rebuild();
        node.toScreen = parent.toScreen * Local(object.transform());
        ApplyGroups(object, node);
        if (auto* scroll = object.GetComponent<ScrollRect>();
            scroll && scroll->isActiveAndEnabled() && scroll->clipContent)
            if (const RectTransform* viewport = scroll->viewportRect()) viewports.push_back(viewport);
        // Tested after the viewport is stored, so a ScrollRect that is its own viewport clips too.
        // The clip is set before the visit and therefore also cuts the object's own graphics.
        if (node.rect && ClipsHere(object, *node.rect)) {
            const Rect bounds = ScreenBounds(node.toScreen, node.rect->rect());
            node.clip = node.clip ? node.clip->Intersect(bounds) : bounds;
        }
        visit(node);
        const Transform& t = object.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            Node(t.GetChild(i).gameObject(), node);
    }

    static void ApplyGroups(const SceneObject& object, UiNode& node) {
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            // With 0.5 inherited and a group alpha of 0.5 the result is 0.25, or 0.5 when the
            // group ignores its parents.
            node.alpha = group->ignoreParentGroups ? group->alpha : node.alpha * group->alpha;
            node.blocksRaycasts = group->ignoreParentGroups ? group->blocksRaycasts
                                                            : node.blocksRaycasts && group->blocksRaycasts;
        }
    }

    bool ClipsHere(const SceneObject& object, const RectTransform& rect) const {
        if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) return true;
        return std::find(viewports.begin(), viewports.end(), &rect) != viewports.end();
    }
};

} // namespace

bool UiNode::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    const glm::mat2 axes{glm::vec2(toScreen[0]), glm::vec2(toScreen[1])};
    const float det = glm::determinant(axes);
    // The determinant is the area scale, negative for mirrored nodes, hence abs. Near zero there
    // is no inverse, and local is left unwritten.
    if (std::abs(det) < 1e-8f) return false;
    local = glm::inverse(axes) * (screen - glm::vec2(toScreen[3]));
    return true;
}

// The root starts from the identity matrix, so the canvas's own transform has to supply the
// mapping to screen pixels.
void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    Walker walker{visit, {}};
    walker.Node(canvas.gameObject(), UiNode{});
}

} // namespace tf
