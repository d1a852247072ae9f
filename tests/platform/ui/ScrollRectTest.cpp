/*
 * Checks a scroll view's position mapping, dragging, coasting, end behaviour and change events.
 * The fixture places wide content in a narrower view and reads the content's anchored x after
 * swipes, direct position changes or a velocity set by hand. Frames run after the release let
 * inertia or the elastic pull finish before the end position is compared.
 */
#include "ui/ScrollRect.h"

#include "UiFixture.h"

namespace tf::test {
namespace {

// A 200 x 100 view over a 600 x 100 horizontal content that starts at its left end.
class ScrollRectTest : public UiFixture {
protected:
    // These references are initialised in declaration order: the content needs the view as its
    // parent, and the scroll component is added to the view's object.
    RectTransform& view = Box("view", {0, 0}, {200, 100});
    RectTransform& content = Box("content", {0, 0}, {600, 100}, &view.gameObject());
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();

    ScrollRectTest() {
        view.gameObject().AddComponent<Image>();
        // With anchor and pivot at the left middle, X() is the distance from the view's left edge
        // to the content's: 0 at the start and 200 - 600 = -400 at the far end.
        content.SetAnchors({0, 0.5f}, {0, 0.5f});
        content.SetPivot({0, 0.5f});
        content.SetAnchoredPosition({0, 0});
        scroll.content = &content;
        scroll.vertical = false;
    }
    float X() const { return content.anchoredPosition().x; }
    void Swipe(float from, float to, int steps) {
        Touch(0, TouchPhase::Began, {from, 0});
        for (int i = 1; i <= steps; ++i)
            Touch(0, TouchPhase::Moved, {from + (to - from) * i / steps, 0});
        Touch(0, TouchPhase::Ended, {to, 0});
    }
};

TEST_F(ScrollRectTest, NormalisedPositionMapsTheContentEnds) {
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
    scroll.SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(X(), -400.0f, 1e-3f);
    scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(X(), -200.0f, 1e-3f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-5f);
    content.SetSizeDelta({150, 100});
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.0f)
        << "short content: view starts past its left edge";
}

TEST_F(ScrollRectTest, DragMovesTheContentThenInertiaCoastsAndStops) {
    Swipe(50, -50, 5); // 100 units left over five frames
    const float released = X();
    EXPECT_NEAR(released, -100.0f, 20.0f);
    EXPECT_LT(scroll.velocity.x, -100.0f);
    Frame(10);
    EXPECT_LT(X(), released) << "it keeps going after the finger lifts";
    // Long enough for the coasting to die out. The velocity has to reach exactly zero, and the
    // content may not pass its far end.
    Frame(600);
    EXPECT_EQ(scroll.velocity.x, 0.0f);
    EXPECT_GE(X(), -400.0f - 1e-3f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackInsideTheView) {
    // The movement type is not set here, so this test relies on elastic being the default.
    Swipe(-50, 50, 5); // pull the left end into the view
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), 100.0f) << "over-stretching moves less than the finger";
    Frame(120);
    EXPECT_NEAR(X(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnd) {
    scroll.movementType = MovementType::Clamped;
    Swipe(-50, 50, 5);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
    // The opposite direction is free to move, and the coast that follows must stop at -400 or
    // before.
    Swipe(90, -90, 10);
    EXPECT_LT(X(), -100.0f);
    Frame(600);
    EXPECT_GE(X(), -400.0f - 1e-3f);
}

TEST_F(ScrollRectTest, ScrollsWhileTheGameIsPaused) {
    // At time scale 0 the scaled time step is zero, so the content can move only if inertia runs
    // on unscaled time.
    engine.SetTimeScale(0.0f);
    scroll.velocity = {-600.0f, 0.0f};
    Frame(5);
    EXPECT_LT(X(), -20.0f);
}

TEST_F(ScrollRectTest, ValueChangedReportsTheNewPosition) {
    std::vector<glm::vec2> reported;
    scroll.onValueChanged.Add([&](glm::vec2 p) { reported.push_back(p); });
    Frame();
    scroll.SetHorizontalNormalizedPosition(0.25f);
    Frame();
    ASSERT_FALSE(reported.empty());
    // Looks at the last report, so one sent during the first frame does no harm.
    EXPECT_NEAR(reported.back().x, 0.25f, 1e-4f);
}

} // namespace
} // namespace tf::test
