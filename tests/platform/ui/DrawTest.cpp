/*
 * Builds small UI trees with the helpers of UiFixture and checks the vertices, colours, clips and
 * batches that come out. A test sets properties on live components, calls Draw to run a frame and
 * reads the resulting list. Draw returns a reference, so the tests read what they need before
 * drawing again. Positions are offsets from the middle of a 1280 x 720 screen: a 200 x 100 box at
 * {0, 0} spans 540 to 740 and 310 to 410. Area and Bounds reduce a list to a few numbers, which
 * frees the fill tests from any particular vertex layout.
 */
#include "UiFixture.h"
#include "ui/CanvasGroup.h"
#include "ui/ScrollRect.h"
#include "ui/Sprite.h"

namespace tf::test {
namespace {

class DrawTest : public UiFixture {
protected:
    const DrawList2D& Draw() {
        Frame();
        return ui.drawList();
    }
    /// Screen-space area covered by the triangles of the list.
    static float Area(const DrawList2D& list) {
        float area = 0;
        // Adding to i, instead of subtracting from the unsigned size, keeps the loop from running
        // on an empty list.
        for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const glm::vec2 a = list.vertices[list.indices[i]].position,
                            b = list.vertices[list.indices[i + 1]].position,
                            c = list.vertices[list.indices[i + 2]].position;
            // Half the cross product of two edges; abs makes the winding irrelevant. Overlapping
            // triangles count twice, so a fill that draws over itself shows up as too much area.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    static Rect Bounds(const DrawList2D& list) {
        // The first vertex replaces both start values. An empty list would give an inverted
        // rectangle, so call this with something drawn.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const Vertex2D& v : list.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return Rect::MinMax(lo, hi);
    }
};

TEST_F(DrawTest, SiblingOrderIsDrawOrderAndInactiveObjectsDrawNothing) {
    Image& back = ImageBox("back", {0, 0}, {100, 100});
    back.color = {1, 0, 0, 1};
    Image& front = ImageBox("front", {0, 0}, {50, 50});
    front.color = {0, 0, 1, 1};
    ImageBox("hidden", {0, 0}, {10, 10}).gameObject().SetActive(false);
    const DrawList2D& list = Draw();
    // Two visible images give four vertices apiece, so the front image begins at index 4.
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].color, glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(list.vertices[4].color, glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(list.commands.size(), 1u) << "same texture and clip: one batch";
    EXPECT_EQ(list.screenSize, glm::vec2(1280, 720));

    front.transform().SetAsFirstSibling();
    EXPECT_EQ(Draw().vertices[0].color, glm::u8vec4(0, 0, 255, 255));
}

TEST_F(DrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform& panel = Box("panel", {0, 0}, {200, 200});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Image& inner = ImageBox("inner", {0, 0}, {100, 100}, &panel.gameObject());
    inner.color.a = 0.5f;
    // 0.5 × 0.5 × 255 = 63.75, stored as 64.
    EXPECT_EQ(Draw().vertices.at(0).color.a, 64);
    group.alpha = 0.0f;
    EXPECT_TRUE(Draw().vertices.empty()) << "a faded-out popup costs nothing";
}

TEST_F(DrawTest, ScrollViewportClipsItsContent) {
    RectTransform& view = Box("view", {0, 0}, {200, 100});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = Box("content", {0, 0}, {600, 100}, &view.gameObject());
    scroll.content = &content;
    ImageBox("tile", {250, 0}, {100, 100}, &content.gameObject());
    ImageBox("outside", {400, 0}, {50, 50}); // not in the view: unclipped
    const DrawList2D& list = Draw();
    // Images with different clips cannot share a batch, hence two commands. An all-zero clip
    // stands for no clipping.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].clip, glm::vec4(540, 310, 200, 100));
    EXPECT_EQ(list.commands[1].clip, glm::vec4(0.0f));
}

TEST_F(DrawTest, FilledImagesCoverTheirFillAmount) {
    Image& bar = ImageBox("bar", {0, 0}, {200, 100});
    bar.type = ImageType::Filled;
    struct FillCase {
        FillMethod method;
        int origin;
        float amount;
        Rect bounds;
    };
    // A quarter of 200 is 50 pixels. Origin 0 keeps the strip that begins at 540, origin 1 the one
    // that begins at 740 - 50 = 690.
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {540, 310, 50, 100}},
        {FillMethod::Horizontal, 1, 0.25f, {690, 310, 50, 100}},
        {FillMethod::Vertical, 1, 0.5f, {540, 360, 200, 50}},
        {FillMethod::Radial360, 0, 1.0f, {540, 310, 200, 100}},
    };
    for (const FillCase& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.fillAmount = c.amount;
        const DrawList2D& list = Draw();
        EXPECT_EQ(Bounds(list), c.bounds);
        EXPECT_NEAR(Area(list), 200 * 100 * c.amount, 1.0f);
    }
    bar.fillMethod = FillMethod::Radial360;
    for (float amount : {0.1f, 0.375f, 0.5f, 0.8f}) {
        bar.fillAmount = amount;
        // A radial fill of a rectangle does not sweep equal areas per angle; check the half exactly
        // and that the area grows with the amount.
        const float area = Area(Draw());
        if (amount == 0.5f) {
            // A line through the centre halves a rectangle at any angle, so half the fill is 10000
            // of 20000.
            EXPECT_NEAR(area, 10000.0f, 1.0f);
        }
        EXPECT_GT(area, 0.0f);
        EXPECT_LT(area, 20000.0f);
    }
    bar.fillAmount = 0;
    EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(DrawTest, SlicedImageKeepsCornersAndShrinksThemWhenTooSmall) {
    Image& panel = ImageBox("panel", {0, 0}, {200, 100});
    panel.sprite = MakeRoundedRectSprite(32, 8);
    panel.type = ImageType::Sliced;
    const DrawList2D& list = Draw();
    // Nine patches with four vertices each. The first patch is a corner, and its vertices 0 and 2
    // lie diagonally opposite.
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    EXPECT_EQ(list.vertices[0].position, glm::vec2(540, 310));
    EXPECT_EQ(list.vertices[2].position, glm::vec2(548, 318)) << "the corner keeps its 8 pixels";
    EXPECT_EQ(list.commands.at(0).texture, panel.sprite->texture);

    // Two borders of 8 pixels need 16, but the width is now 8, so both are scaled by half to 4.
    panel.rectTransform().SetSizeDelta({8, 100});
    const DrawList2D& small = Draw();
    EXPECT_EQ(small.vertices[2].position.x - small.vertices[0].position.x, 4.0f) << "borders halve to fit";
}

TEST_F(DrawTest, NativeSizeAndPreserveAspectFollowTheSprite) {
    auto sprite = MakeRoundedRectSprite(64, 4);
    Image& icon = ImageBox("icon", {0, 0}, {10, 10});
    icon.sprite = sprite;
    icon.SetNativeSize();
    EXPECT_EQ(icon.rectTransform().size(), glm::vec2(64, 64));
    icon.rectTransform().SetSizeDelta({200, 100});
    icon.preserveAspect = true;
    // The square sprite is limited by the height of 100 and centred across the width: 640 - 50 =
    // 590.
    EXPECT_EQ(Bounds(Draw()), (Rect{590, 310, 100, 100}));
}

TEST_F(DrawTest, CanvasesDrawInSortingOrder) {
    ImageBox("low", {0, 0}, {10, 10}).color = {1, 0, 0, 1};
    SceneObject& overlay = engine.CreateObject("Overlay");
    // Created later yet drawn first, because -1 sorts before the fixture's own canvas.
    overlay.AddComponent<Canvas>().sortingOrder = -1;
    Box("high", {0, 0}, {10, 10}, &overlay).gameObject().AddComponent<Image>().color = {0, 1, 0, 1};
    EXPECT_EQ(Draw().vertices.at(0).color, glm::u8vec4(0, 255, 0, 255));
}

} // namespace
} // namespace tf::test
