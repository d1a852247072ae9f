// Centring a point or an item of a scroll view's content: the maths per axis and the glide.
#include "ui/ScrollViewFocus.h"

#include "UiFixture.h"
#include "ui/ScrollRect.h"

namespace tf::test {
namespace {

// Make has to run first in a test: until then `view` and `content` are null, and Item needs the
// content as its parent.
class ScrollViewFocusTest : public UiFixture {
protected:
    tf::ScrollRect* view = nullptr;
    tf::RectTransform* content = nullptr;

    /// A 600 x 400 viewport; content of `size`, anchored and pivoted at its lower-left corner.
    void Make(glm::vec2 size) {
        tf::SceneObject& viewObject = engine.CreateObject("View", &canvasObject);
        viewObject.AddComponent<tf::RectTransform>().SetSizeDelta({600, 400});
        view = &viewObject.AddComponent<tf::ScrollRect>();
        tf::SceneObject& contentObject = engine.CreateObject("Content", &viewObject);
        content = &contentObject.AddComponent<tf::RectTransform>();
        content->SetAnchors({0, 0}, {0, 0});
        content->SetPivot({0, 0});
        content->SetSizeDelta(size);
        content->SetAnchoredPosition({0, 0});
        view->content = content;
        // Clamped movement without inertia keeps the content where a test puts it, so the frames
        // run during the glide add no motion of their own.
        view->movementType = tf::MovementType::Clamped;
        view->inertia = false;
    }
    // The anchors sit on the content's lower-left corner, so `centre` is measured in content units
    // from there.
    tf::RectTransform& Item(glm::vec2 centre) {
        auto& item = engine.CreateObject("Item", &content->gameObject()).AddComponent<tf::RectTransform>();
        item.SetAnchors({0, 0}, {0, 0});
        item.SetSizeDelta({100, 100});
        item.SetAnchoredPosition(centre);
        return item;
    }
};

TEST_F(ScrollViewFocusTest, PointsAreCentredAndClampedPerAxis) {
    Make({1800, 400}); // three viewports wide, exactly as tall
    // The content can travel 1800 - 600 = 1200 units, and centring a point means (x - 300) / 1200,
    // held to 0..1. So 900 gives 0.5, 600 gives 0.25, 0 gives -0.25 held to 0, and 1800 gives 1.25
    // held to 1.
    const struct {
        glm::vec2 point;
        float x;
    } cases[] = {
        {{900, 200}, 0.5f}, {{0, 200}, 0.0f}, {{1800, 200}, 1.0f}, {{300, 0}, 0.0f}, {{600, 0}, 0.25f}};
    // The x value is none of the expected results, so a focus that just returned the current
    // position would fail. It is also what the disabled axis has to keep at the end.
    view->SetNormalizedPosition({0.3f, 0.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.x);
        const glm::vec2 focused = ScrollViewFocus::CalculateFocusedScrollPosition(*view, c.point);
        EXPECT_FLOAT_EQ(focused.x, c.x);
        // The vertical travel is 400 - 400 = 0, so there is no range to divide by and the current
        // y has to come back unchanged.
        EXPECT_EQ(focused.y, view->normalizedPosition().y) << "content no taller than the view keeps y";
    }
    view->horizontal = false;
    EXPECT_FLOAT_EQ(ScrollViewFocus::CalculateFocusedScrollPosition(*view, {900, 200}).x, 0.3f);
}

TEST_F(ScrollViewFocusTest, ItemsAreCentredByTheirRectangleAndScaleCounts) {
    Make({600, 1200});
    tf::RectTransform& item = Item({300, 900});
    ScrollViewFocus::FocusOnItem(*view, item);
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, 0.875f); // (900 - 200) / (1200 - 400)

    // Moving the pivot shifts the origin of the content's local space. The result stays at 0.875
    // only if the item is measured from the content's rectangle.
    content->SetPivot({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(ScrollViewFocus::CalculateFocusedScrollPosition(*view, item).y, 0.875f)
        << "pivot-independent";

    content->transform().localScale = {1, 0.5f, 1}; // 600 tall on screen
    // The point is given in unscaled content units: 800 becomes 400 once the half scale is
    // applied.
    ScrollViewFocus::FocusAtPoint(*view, {0, 800});
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1.0f); // (400 - 200) / (600 - 400)
}

TEST_F(ScrollViewFocusTest, TheGlideEasesOutOnUnscaledTimeAndLandsExactly) {
    Make({1800, 400});
    tf::SceneObject& host = engine.CreateObject("Host");
    struct Host : tf::Component {};
    auto& runner = host.AddComponent<Host>();
    // Stops scaled time, so a glide that counted on it would never leave its start.
    engine.SetTimeScale(0);
    runner.StartRoutine(ScrollViewFocus::FocusAtPointCoroutine(*view, {1500, 200}, 5)); // target 1.0
    Frame(6);                                                                           // t = 0.5
    // A linear glide would be at 0.5 halfway. Being past 0.7 already shows the fast start of an
    // ease-out.
    EXPECT_GT(view->horizontalNormalizedPosition(), 0.7f);
    EXPECT_LT(view->horizontalNormalizedPosition(), 1.0f);
    // Thirteen frames in all, one more than the twelve that the halfway point at six implies. The
    // routine must then be gone, not just resting at its target.
    Frame(7);
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

} // namespace
} // namespace tf::test
