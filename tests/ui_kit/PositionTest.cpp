// Off-screen positions of popups, with and without a manager, and their log lines.
#include "ShellFixture.h"
#include "engine/Log.h"

namespace Pellam::test {
namespace {

// Checks where UIManager::GetPosBy puts a popup so that it lies outside the root, on a 1080 x 1920
// canvas where swapped width and height would show. Panel makes a bare rectangle of a given size
// and pivot under the canvas. Directions other than the parent position need the root that comes
// with the manager, so two tests build it first and the third leaves it out.
class PortraitFixture : public ShellFixture {
protected:
    PortraitFixture() : ShellFixture(1080, 1920) {}

    tf::RectTransform& Panel(glm::vec2 size, glm::vec2 pivot) {
        auto& rect = engine.CreateObject("Panel", canvasObject).AddComponent<tf::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetPivot(pivot);
        return rect;
    }
};

TEST_F(PortraitFixture, EdgePositionsClearTheRootByThePopupsSizeAndPivot) {
    MakeManager();
    // The offset is half the root plus pivot times size. Upwards with pivot y 1 that is 960 + 400
    // x 1 = 1360, with pivot y 0 it is 960 + 200 x 0 = 960, and sideways 540 + 1080 x 0.5 = 1080.
    // Left and bottom take the negative.
    const struct {
        MoveDirection direction;
        glm::vec2 size, pivot, expected;
    } cases[] = {
        {MoveDirection::RightScreenEdge, {1080, 400}, {0.5f, 1.0f}, {1080, 0}},
        {MoveDirection::LeftScreenEdge, {1080, 400}, {0.5f, 1.0f}, {-1080, 0}},
        {MoveDirection::BottomScreenEdge, {1080, 400}, {0.5f, 1.0f}, {0, -1360}},
        {MoveDirection::TopScreenEdge, {1080, 400}, {0.5f, 1.0f}, {0, 1360}},
        {MoveDirection::TopScreenEdge, {300, 200}, {0.5f, 0.0f}, {0, 960}},
        {MoveDirection::ParentPosition, {300, 200}, {0.5f, 0.5f}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        EXPECT_EQ(UIManager::GetPosBy(&Panel(c.size, c.pivot), c.direction), c.expected);
    }
}

TEST_F(PortraitFixture, BadDirectionsAndMissingRectanglesLogAndGiveTheOrigin) {
    MakeManager();
    tf::LogCapture capture;
    EXPECT_EQ(UIManager::GetPosBy(&Panel({100, 100}, {0.5f, 0.5f}), static_cast<MoveDirection>(7)),
              glm::vec2(0));
    EXPECT_TRUE(capture.Contains(
        "[UIManager] This should not happen! DoMoveIn in UIAnimator went to the default setting!"));
    // With a null rectangle the log line is expected only up to the colon, where the name would
    // follow.
    EXPECT_EQ(UIManager::GetPosBy(nullptr, MoveDirection::TopScreenEdge), glm::vec2(0));
    EXPECT_TRUE(capture.Contains("[UIManager] GetPosition: "));
}

TEST_F(PortraitFixture, WithoutAManagerOnlyTheParentPositionIsKnown) {
    ASSERT_EQ(UIManager::Instance, nullptr);
    tf::LogCapture capture;
    tf::RectTransform& panel = Panel({100, 100}, {0.5f, 0.5f});
    EXPECT_EQ(UIManager::GetPosBy(&panel, MoveDirection::ParentPosition), glm::vec2(0));
    // The parent position needs no root size, so even without a manager it is a normal answer and
    // logs nothing.
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(UIManager::GetPosBy(&panel, MoveDirection::LeftScreenEdge), glm::vec2(0));
    EXPECT_TRUE(capture.Contains("[UIManager] GetPosition: Panel "));
}

} // namespace
} // namespace Pellam::test
