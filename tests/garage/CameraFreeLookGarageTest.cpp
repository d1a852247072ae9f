// The garage camera: automatic orbit, drag direction and speed, the coasting window after a drag,
// and the drag area that forwards to it.
#include "garage/CameraFreeLookGarage.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/garage/UIDragGarage.h"
#include "kits/camera/OrbitCameraRig.h"
#include "ui/EventData.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One object carries both the rig and the garage camera, and the rig starts at 100 so the expected
// angles are easy to read. Frames have a fixed length, so times turn into exact frame counts.
class CameraFreeLookGarageTest : public ::testing::Test {
protected:
    CameraFreeLookGarageTest() {
        tf::Log::SetEcho(false);
        tf::SceneObject& object = engine.CreateObject("Garage Camera");
        rig = &object.AddComponent<tf::OrbitCameraRig>();
        rig->SetXAxis(100.0f);
        camera = &object.AddComponent<CameraFreeLookGarage>();
    }
    // The echo setting is shared by the whole process, so it is switched back on for the tests
    // that follow.
    ~CameraFreeLookGarageTest() override { tf::Log::SetEcho(true); }

    void Step(float seconds) {
        // Adding a half rounds to the nearest whole frame; without it a quotient just under a
        // whole number would lose one. 0.05 s gives 3 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.Frame(kFrame);
    }
    static tf::PointerEventData Move(float dx) {
        tf::PointerEventData event;
        // Every event also moves 3 pixels vertically, so the direction checks show that only the
        // horizontal part counts.
        event.delta = {dx, 3.0f};
        return event;
    }
    /// Drag events of `dx` pixels each frame for `seconds`.
    void Drag(float dx, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            camera->OnDrag(Move(dx));
            engine.Frame(kFrame);
        }
    }

    tf::Engine engine;
    tf::OrbitCameraRig* rig = nullptr;
    CameraFreeLookGarage* camera = nullptr;
};

TEST_F(CameraFreeLookGarageTest, OrbitsSlowlyWhenLeftAlone) {
    EXPECT_EQ(camera->cameraFreeLook, rig) << "found on its own object";
    Step(2.0f);
    // The idle turn is 1 unit a second, so two seconds take the axis from 100 to 102.
    EXPECT_NEAR(rig->xAxisValue, 102.0f, 0.05f);
    EXPECT_FALSE(camera->isDrag);
}

TEST_F(CameraFreeLookGarageTest, TheIdleTurnMovesAFewTimesASecondSoMostFramesRepeatThePicture) {
    int moves = 0;
    float seen = rig->xAxisValue;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame(kFrame);
        // The exact comparison is intended: between steps the value must not change at all.
        if (rig->xAxisValue != seen) ++moves;
        seen = rig->xAxisValue;
    }
    // 120 frames are 2 seconds, which makes 8 steps of 0.25 each and the same 2 units in total.
    EXPECT_EQ(moves, 8) << "every quarter second";
    EXPECT_NEAR(rig->xAxisValue, 102.0f, 0.05f) << "at the same speed";
    Drag(3.0f, 0.1f);
    EXPECT_GT(rig->xAxisValue, seen) << "a drag turns without waiting for a step";
}

TEST_F(CameraFreeLookGarageTest, DragDirectionNeedsOneWholePixelToTheRight) {
    struct Case {
        float dx;
        float direction;
    };
    // The cases share one camera, so each event must set the direction afresh, whatever the one
    // before left. The limit is at 1 pixel: 0.999 and 0 still count as left.
    for (const Case c :
         {Case{0.5f, -1}, Case{0.0f, -1}, Case{0.999f, -1}, Case{-4.0f, -1}, Case{1.0f, 1}, Case{6.0f, 1}}) {
        SCOPED_TRACE(c.dx);
        camera->OnDrag(Move(c.dx));
        EXPECT_EQ(camera->x1, c.direction);
        EXPECT_TRUE(camera->isDrag);
    }
}

TEST_F(CameraFreeLookGarageTest, SmallRightwardMovesTurnTheCameraLeftward) {
    const float start = rig->xAxisValue;
    Drag(0.5f, 1.2f);
    // Each event restarts the one-second ease from where the strength is, so it closes in on -1.
    EXPECT_LT(camera->x, -0.85f);
    EXPECT_GT(camera->x, -1.0f);
    // The speed is 50 times the strength, so a strength beyond -0.85 gives at least -42.5.
    EXPECT_LT(camera->orbitX, -40.0f);
    EXPECT_LT(rig->xAxisValue, start - 20.0f);
    // Speed builds up over the first second: the first frames turn little.
    Drag(2.0f, 0.1f);
    EXPECT_GT(camera->x, -1.0f);
    EXPECT_LT(camera->x, 0.0f) << "still turning left while the strength swings round";
}

TEST_F(CameraFreeLookGarageTest, ANewDragWithinTheCoastingWindowKeepsDragMode) {
    Drag(3.0f, 1.0f);
    camera->OnEndDrag(Move(0));
    EXPECT_NEAR(camera->orbitX, camera->x * 50.0f, 1e-4f) << "keeps the speed it had";
    for (int i = 0; i < 18; ++i) { // 0.3 s of coasting
        engine.Frame(kFrame);
        EXPECT_TRUE(camera->isDrag);
    }
    Drag(3.0f, 0.05f);
    camera->OnEndDrag(Move(0));
    // These 24 frames end 45 frames, or 0.75 s, after the first release. If the second drag did
    // not cancel the first window, its end would switch drag mode off within this loop.
    for (int i = 0; i < 24; ++i) { // past the first window's end
        engine.Frame(kFrame);
        EXPECT_TRUE(camera->isDrag) << "frame " << i;
    }
    // With these 12 frames 0.6 s have passed since the second release, so the window lies between
    // 0.4 s and 0.6 s.
    Step(0.2f);
    EXPECT_FALSE(camera->isDrag);
    const float coasted = rig->xAxisValue;
    Step(1.0f);
    EXPECT_NEAR(rig->xAxisValue, coasted + 1.0f, 0.05f) << "back to the automatic speed";
}

TEST_F(CameraFreeLookGarageTest, TheDragAreaForwardsToTheSceneCamera) {
    tf::SceneObject& area = engine.CreateObject("UIDragGarage");
    auto& drag = area.AddComponent<UIDragGarage>();
    tf::PointerEventData event = Move(5.0f);
    // The area finds the camera itself during the event; the test never assigns it.
    drag.OnDrag(event);
    EXPECT_EQ(drag.freeLookGarage, camera);
    EXPECT_EQ(camera->x1, 1.0f);
    drag.OnEndDrag(event);
    EXPECT_NE(camera->endDragSequence, 0u);
    Step(0.6f);
    EXPECT_FALSE(camera->isDrag);

    // An inactive camera must be dropped, not kept from the earlier drag, and both events must
    // then do nothing.
    camera->gameObject().SetActive(false);
    drag.OnDrag(event);
    drag.OnEndDrag(event);
    EXPECT_EQ(drag.freeLookGarage, nullptr);
}

// Does not use the fixture, because that adds a rig. The 5 pixel move would otherwise set the
// direction to 1, so the zero below shows that the event was ignored.
TEST(CameraFreeLookGarageAlone, DoesNothingWithoutARig) {
    tf::Engine engine;
    auto& camera = engine.CreateObject("Camera").AddComponent<CameraFreeLookGarage>();
    tf::PointerEventData event;
    event.delta = {5, 0};
    camera.OnDrag(event);
    engine.Frame(kFrame);
    EXPECT_FALSE(camera.isDrag);
    EXPECT_EQ(camera.x1, 0.0f);
}

} // namespace
} // namespace Pellam::test
