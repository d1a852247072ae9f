/*
 * Works out sideways room for a window in screen pixels, then applies the answer to the window's
 * transform in its parent's units. MakeRoom first goes back through Home, so the position and
 * scale it saves are the undisturbed ones and repeated calls do not pile up shifts or shrinking.
 * The flags moved and compacted record what Home has to undo.
 */
#include "ads/AsideLayout.h"

#include "engine/Engine.h"
#include "ui/RectTransform.h"

#include <algorithm>

namespace Pellam {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const tf::Rect& a, const tf::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct Spot {
    float scale = 0;
    float centreX = 0;
};

} // namespace

void AsideLayout::Home() {
    if (content && moved) {
        content->SetAnchoredPosition(homePosition);
        content->transform().localScale = homeScale;
    }
    moved = false;
    if (compacted && compact) compact(false);
    compacted = false;
}

bool AsideLayout::MakeRoom(const tf::Rect& frame) {
    if (!content) return false;
    Home();
    homePosition = content->anchoredPosition();
    homeScale = content->transform().localScale;
    const tf::AppInfo& app = engine().app();
    const float width = static_cast<float>(app.screenWidth);
    const float left = app.safeArea.width > 0 ? std::clamp(app.safeArea.x, 0.0f, width) : 0;
    const float right =
        app.safeArea.width > 0 ? std::clamp(app.safeArea.x + app.safeArea.width, left, width) : width;
    // The wider free side of the frame, shrinking the window into it when it is wider.
    auto spot = [&](const tf::Rect& window) {
        // With margin 16 on a screen 1920 wide and no safe area, a frame at x 1400, 400 wide,
        // leaves 1368 before it and 88 after. A window 1520 wide then gets scale 0.9 and centre
        // 700.
        const float before = frame.x - margin - (left + margin);
        const float after = right - margin - (frame.x + frame.width + margin);
        const float room = std::max(before, after);
        Spot found;
        if (room <= 0 || window.width <= 0) return found;
        found.scale = std::min(1.0f, room / window.width);
        found.centreX =
            before >= after ? left + margin + before * 0.5f : frame.x + frame.width + margin + after * 0.5f;
        return found;
    };
    const tf::Rect whole = content->WorldRect();
    if (!Overlap(whole, frame)) return true;
    Spot best = spot(whole);
    if (compact && best.scale < 1) {
        compact(true);
        const Spot narrow = spot(content->WorldRect());
        // The compact arrangement is kept only when it needs less shrinking; a tie goes back to
        // the normal one.
        if (narrow.scale > best.scale) {
            best = narrow;
            compacted = true;
        } else {
            compact(false);
        }
    }
    if (best.scale < minScale) {
        Home();
        return false;
    }
    // Measured again because the compact arrangement may have changed the width.
    const tf::Rect window = content->WorldRect();
    // Pixels to the parent's units, from the window's own size at its home scale.
    const float unitsPerPixel = window.width > 0 ? content->size().x * homeScale.x / window.width : 1;
    content->SetAnchoredPosition(homePosition +
                                 glm::vec2((best.centreX - window.center().x) * unitsPerPixel, 0));
    content->transform().localScale = homeScale * best.scale;
    moved = true;
    return true;
}

} // namespace Pellam
