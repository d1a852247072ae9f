/*
 * Checks how anchors, pivot, size and anchored position become a rectangle on a 1280 x 720 screen,
 * with y growing upwards. Most tests put a child in a 400 x 200 parent, set its layout values and
 * compare WorldRect with numbers worked out by hand. The others cover hit tests on turned and
 * scaled boxes, the canvas scale factor and a layout group that sizes itself to its children.
 */
#include "UiFixture.h"
#include "ui/LayoutGroup.h"

namespace tf::test {
namespace {

class RectTransformTest : public UiFixture {};

// Anchors and pivot are fractions of the parent and of the rectangle itself. The anchored position
// runs from the anchor to the pivot, and sizeDelta is added to the span between the anchors, so it
// is the plain size when the two anchors coincide.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; ///< screen pixels
};

// The parent is 400 x 200 centred on the screen, so it spans x 440..840, y 260..460.
TEST_F(RectTransformTest, AnchorsPivotsAndStretchPlaceTheRectangle) {
    // In the inset case the anchors span 400 x 200 and sizeDelta takes off 20 and 40, which gives
    // 380 x 160 centred on (640, 360), hence x 640 - 190 = 450 and y 360 - 80 = 280. In the last
    // case the top-left pivot sits on the centre, so the box hangs below it from y 310.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {450, 280, 100, 50}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {730, 400, 100, 50}},
        {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {450, 280, 380, 160}},
        {"horizontal stretch along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {440, 430, 400, 30}},
        {"offset pivot shifts the rect",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 50},
         {640, 310, 100, 50}},
    };
    RectTransform& parent = Box("parent", {0, 0}, {400, 200});
    for (const LayoutCase& c : cases) {
        RectTransform& r = Box(c.name, {0, 0}, {0, 0}, &parent.gameObject());
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        const Rect got = r.WorldRect();
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(got.width, c.expected.width, 1e-3f) << c.name;
        EXPECT_NEAR(got.height, c.expected.height, 1e-3f) << c.name;
        // The getter has to return the value that was set, whatever the anchors and pivot are.
        EXPECT_EQ(r.anchoredPosition(), c.anchoredPosition) << c.name;
    }
}

TEST_F(RectTransformTest, AnchoredPositionSurvivesAParentResizeAndAnchorChange) {
    RectTransform& parent = Box("parent", {0, 0}, {400, 200});
    RectTransform& child = Box("child", {0, 0}, {50, 50}, &parent.gameObject());
    child.SetAnchors({1, 0}, {1, 0});
    child.SetAnchoredPosition({-30, 40});
    parent.SetSizeDelta({600, 300});
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(-30, 40));
    // The parent grows about its centre at x 640, so its right edge moves to 940 and the child's
    // centre to 910.
    EXPECT_NEAR(child.WorldRect().center().x, 640 + 300 - 30, 1e-3f)
        << "still 30 units left of the right edge";
    // Changing the anchors keeps the anchored position and lets the rectangle move: the parent's
    // left edge is at 340, so the centre lands at 310, outside the parent.
    child.SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(-30, 40));
    EXPECT_NEAR(child.WorldRect().center().x, 640 - 300 - 30, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& parent = Box("parent", {0, 0}, {400, 200});
    RectTransform& child = Box("child", {0, 0}, {50, 50}, &parent.gameObject());
    child.SetAnchors({0, 0}, {0, 0});
    child.SetAnchoredPosition({10, 10});
    // This write goes past the RectTransform setters, so the anchored position has to follow the
    // transform: 10 + 100 = 110.
    child.transform().localPosition.x += 100; // what a tween of the local x does
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(110, 10));
}

TEST_F(RectTransformTest, OffsetsResizeAgainstTheAnchors) {
    RectTransform& parent = Box("parent", {0, 0}, {400, 200});
    RectTransform& child = Box("child", {0, 0}, {0, 0}, &parent.gameObject());
    // With the anchors on the parent's corners, the offsets are the distances from those corners:
    // 400 - 10 - 30 = 360 wide, 200 - 20 - 40 = 140 high, starting at (440 + 10, 260 + 20).
    child.Stretch();
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    EXPECT_EQ(child.size(), glm::vec2(360, 140));
    EXPECT_EQ(child.WorldRect(), (Rect{450, 280, 360, 140}));
    EXPECT_EQ(child.offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child.offsetMax(), glm::vec2(-30, -40));
}

TEST_F(RectTransformTest, RotatedAndScaledRectanglesAreHitInTheirOwnSpace) {
    RectTransform& r = Box("spun", {0, 0}, {200, 20});
    // After a quarter turn the 200 x 20 box covers 20 across and 200 up, so the point 90 above the
    // centre is inside and the one 90 to the side is not.
    r.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(r.ContainsScreenPoint(Screen({0, 90})));
    EXPECT_FALSE(r.ContainsScreenPoint(Screen({90, 0})));
    r.transform().localScale = glm::vec3(0.0f); // popping in from nothing
    glm::vec2 local;
    // A zero scale has no inverse, so the conversion has to report failure, and the hit test has
    // to miss even at the exact centre.
    EXPECT_FALSE(r.ScreenToLocal(Screen({0, 0}), local));
    EXPECT_FALSE(r.ContainsScreenPoint(Screen({0, 0})));
}

struct ScalerCase {
    glm::vec2 screen, reference;
    float match, expected;
};

TEST_F(RectTransformTest, CanvasScalerMatchesWidthHeightOrBetween) {
    // Match 0 takes the width ratio and match 1 the height ratio. Between them the blend is
    // geometric: ratios 1.25 and 1 at 0.5 give sqrt(1.25), about 1.118, where a plain average
    // would give 1.125.
    const ScalerCase cases[] = {
        {{1920, 1080}, {1920, 1080}, 0.0f, 1.0f},
        {{1280, 720}, {1920, 1080}, 0.0f, 2.0f / 3.0f},
        {{1024, 768}, {1920, 1080}, 0.0f, 1024.0f / 1920.0f},
        {{1024, 768}, {1920, 1080}, 1.0f, 768.0f / 1080.0f},
        {{2400, 1080}, {1920, 1080}, 0.5f, std::sqrt(2400.0f / 1920.0f)},
    };
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    for (const ScalerCase& c : cases) {
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.expected, 1e-5f);
    }
}

TEST_F(RectTransformTest, CanvasCoversTheScreenInCanvasUnits) {
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    // Applies the scaler at once instead of waiting for a frame. The factor is 1280 / 1920 = 2/3,
    // so the root measures 1920 units while it covers 1280 pixels.
    canvas.Refresh();
    RectTransform& root = *canvasObject.GetComponent<RectTransform>();
    EXPECT_NEAR(root.size().x, 1920.0f, 1e-3f);
    EXPECT_EQ(root.WorldRect(), (Rect{0, 0, 1280, 720}));
    // 192 x 108 units shrink by 2/3 to 128 x 72 pixels, flush with the top-right corner of the
    // screen.
    RectTransform& corner = Box("corner", {0, 0}, {192, 108});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({0, 0});
    const Rect r = corner.WorldRect();
    EXPECT_NEAR(r.x, 1280 - 128, 1e-3f);
    EXPECT_NEAR(r.y, 720 - 72, 1e-3f);
}

TEST_F(RectTransformTest, LayoutGroupRowsChildrenAndFitsTheContent) {
    RectTransform& content = Box("content", {0, 0}, {0, 100});
    // Anchor and pivot at the top left hold that corner still while the fitted width grows to the
    // right.
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    auto& layout = content.gameObject().AddComponent<LayoutGroup>();
    layout.spacing = 10;
    layout.padding = {5, 5, 0, 0};
    layout.childAlignment = TextAnchor::MiddleLeft;
    // Fitting changes the width from 0 to 330 and leaves the height at 100, although the tiles are
    // 80 high.
    layout.fitContent = true;
    for (int i = 0; i < 3; ++i)
        Box("tile" + std::to_string(i), {0, 0}, {100, 80}, &content.gameObject());
    layout.Rebuild();
    EXPECT_EQ(content.size(), glm::vec2(5 + 3 * 100 + 2 * 10 + 5, 100));
    const Rect third =
        content.transform().GetChild(2).gameObject().GetComponent<RectTransform>()->WorldRect();
    const Rect own = content.WorldRect();
    // Two tiles and two gaps come before the third one, after the left padding: 5 + 2 * (100 + 10)
    // = 225.
    EXPECT_NEAR(third.x - own.x, 5 + 2 * 110, 1e-3f);
    // The 20 units of spare height are split evenly, 10 above and 10 below.
    EXPECT_NEAR(own.max().y - third.max().y, 10, 1e-3f) << "centred across the row";
}

} // namespace
} // namespace tf::test
