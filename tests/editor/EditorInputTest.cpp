// The editor read by fingers, mouse and keys, as the player gives them: a one-finger drag moves a
// point by one undoable edit (snapped), a drag on empty ground pans, a pinch zooms about the
// fingers, the wheel about the cursor, the middle button pans, and a press on a control is the
// control's, not the map's.

#include "editor/EditorScene.h"
#include "editor/ShapeEdits.h"
#include "support/GameUiWorld.h"

#include <SDL_mouse.h>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

// A headless 1280 by 720 world with the editor built on the fixture level. The tests inject raw
// input and run frames, so a gesture takes the same path as a player's, then read the session to
// see what it did.
struct EditorWorld : test::GameUiWorld {
    LevelEditor* editor = nullptr;

    EditorWorld() : GameUiWorld(1280, 720) {
        editor = BuildEditorScene(
            engine, {std::string(TRAILFLIP_FIXTURES_DIR) + "/levels/editor/flat.json", "", "", nullptr, {}});
        Frame(2);
    }
    // Uses the view as it is at the call, so a screen position worked out before a pan or zoom no
    // longer points at the same place afterwards.
    glm::vec2 Screen(glm::vec2 world) const { return editor->session.view.ToScreen(world); }
    // Runs a frame after each phase, so the editor sees the press, every move and the release
    // separately. With steps = 0 the loop is skipped, which also avoids the division, and the
    // gesture is a plain press and release.
    void Drag(int finger, glm::vec2 from, glm::vec2 to, int steps = 6) {
        input.InjectTouch(finger, tf::TouchPhase::Began, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // The last step has i equal to steps, so the finger reaches the target before it
            // lifts.
            input.InjectTouch(finger, tf::TouchPhase::Moved,
                              from + (to - from) * (static_cast<float>(i) / steps));
            Frame();
        }
        input.InjectTouch(finger, tf::TouchPhase::Ended, to);
        Frame(2);
    }
};

TEST(EditorInput, AFingerDragMovesAPointSnappedAsOneUndoableEdit) {
    EditorWorld world;
    ASSERT_NE(world.editor, nullptr);
    EditorSession& session = world.editor->session;
    const EditorLevel before = session.level;
    // On the half-metre grid 31.1 is 62.2 steps and rounds to 62, giving 31.0; 2.2 is 4.4 steps
    // and rounds to 4, giving 2.0. Halves are exact in floating point, so the result can be
    // compared exactly.
    world.Drag(0, world.Screen({30, 0}), world.Screen({31.1f, 2.2f}));
    EXPECT_EQ(PointWorld(session.level.data.Shapes[0], 2), glm::vec2(31.0f, 2.0f))
        << "on the half-metre grid";
    EXPECT_TRUE(session.history.Modified());
    world.editor->Undo();
    EXPECT_EQ(session.level, before) << "the whole drag is one edit";
    // Six moves were sent, so a history that stored each of them would still have entries after
    // one undo.
    EXPECT_FALSE(session.history.CanUndo());
}

TEST(EditorInput, ADragOnEmptyGroundPansAndAPinchZoomsAboutTheFingers) {
    EditorWorld world;
    EditorSession& session = world.editor->session;
    const EditorLevel before = session.level;
    const glm::vec2 sky = world.Screen({54, 15});
    // The world point under the finger at the press; after the pan it must lie under the place
    // where the finger ended.
    const glm::vec2 held = session.view.ToWorld(sky);
    world.Drag(0, sky, sky + glm::vec2(100, -40));
    EXPECT_NEAR(glm::length(session.view.ToWorld(sky + glm::vec2(100, -40)) - held), 0.0f, 0.01f)
        << "the ground follows the finger";
    EXPECT_EQ(session.level, before);

    const float scale = session.view.pixelsPerMetre;
    const glm::vec2 centre{640, 400};
    const glm::vec2 under = session.view.ToWorld(centre);
    // Both fingers go down before the same frame, so the editor never sees a frame with one finger
    // alone, which would be a drag.
    world.input.InjectTouch(1, tf::TouchPhase::Began, centre - glm::vec2(50, 0));
    world.input.InjectTouch(2, tf::TouchPhase::Began, centre + glm::vec2(50, 0));
    world.Frame();
    for (int i = 1; i <= 5; ++i) {
        // The fingers move apart evenly from 100 to 200 pixels, so the scale should double. Their
        // midpoint stays at the centre, which is why the world point there must not move.
        world.input.InjectTouch(1, tf::TouchPhase::Moved, centre - glm::vec2(50 + 10 * i, 0));
        world.input.InjectTouch(2, tf::TouchPhase::Moved, centre + glm::vec2(50 + 10 * i, 0));
        world.Frame();
    }
    world.input.InjectTouch(1, tf::TouchPhase::Ended, centre - glm::vec2(100, 0));
    world.input.InjectTouch(2, tf::TouchPhase::Ended, centre + glm::vec2(100, 0));
    world.Frame(2);
    EXPECT_NEAR(session.view.pixelsPerMetre / scale, 2.0f, 0.05f) << "fingers twice as far apart";
    EXPECT_NEAR(glm::length(session.view.ToWorld(centre) - under), 0.0f, 0.05f);
    EXPECT_EQ(session.level, before) << "a pinch edits nothing";
}

TEST(EditorInput, TheWheelZoomsAboutTheCursorAndTheMiddleButtonPans) {
    EditorWorld world;
    EditorView& view = world.editor->session.view;
    const glm::vec2 cursor{300, 500};
    // The cursor is placed a frame before the wheel turns, so the zoom has a known point to hold.
    world.input.InjectMouseMove(cursor);
    world.Frame();
    const glm::vec2 under = view.ToWorld(cursor);
    const float scale = view.pixelsPerMetre;
    world.input.InjectMouseWheel({0, 2});
    world.Frame();
    EXPECT_GT(view.pixelsPerMetre, scale * 1.3f);
    EXPECT_NEAR(glm::length(view.ToWorld(cursor) - under), 0.0f, 0.01f);

    // The view is held by reference and changes with the pan, so the old centre has to be copied
    // first.
    const glm::vec2 centre = view.centre;
    world.input.InjectOtherMouseButton(SDL_BUTTON_MIDDLE, true);
    world.Frame();
    world.input.InjectMouseMove(cursor + glm::vec2(80, 0));
    world.Frame();
    world.input.InjectOtherMouseButton(SDL_BUTTON_MIDDLE, false);
    world.Frame();
    // The ground follows the cursor 80 pixels to the right, so the view's centre moves left by
    // that distance in metres, at the scale left by the wheel zoom.
    EXPECT_NEAR(view.centre.x, centre.x - 80.0f / view.pixelsPerMetre, 1e-3f);
}

TEST(EditorInput, KeysUndoRedoAndAPressOnAControlIsNotAnEdit) {
    EditorWorld world;
    EditorSession& session = world.editor->session;
    world.input.InjectKey(SDL_SCANCODE_3, true); // the looping tool
    world.Frame();
    world.input.InjectKey(SDL_SCANCODE_3, false);
    // The first toolbar button sits under the top-left corner: pressing it must not place a looping.
    world.Drag(0, {30, 700}, {30, 700}, 0);
    EXPECT_EQ(session.level.data.Objects.size(), 2u);
    // The same tap on open ground does place one, which shows that the tool was active during the
    // press on the button.
    world.Drag(0, world.Screen({75, 0}), world.Screen({75, 0}), 0);
    ASSERT_EQ(session.level.data.Objects.size(), 3u);
    EXPECT_EQ(session.level.data.Objects[2].Name, "Looping");
    // Ctrl stays down through both shortcuts, while Z is released with a frame of its own before Y
    // is pressed.
    world.input.InjectKey(SDL_SCANCODE_LCTRL, true);
    world.input.InjectKey(SDL_SCANCODE_Z, true);
    world.Frame();
    world.input.InjectKey(SDL_SCANCODE_Z, false);
    world.Frame();
    EXPECT_EQ(session.level.data.Objects.size(), 2u) << "Ctrl+Z";
    world.input.InjectKey(SDL_SCANCODE_Y, true);
    world.Frame();
    world.input.InjectKey(SDL_SCANCODE_LCTRL, false);
    world.input.InjectKey(SDL_SCANCODE_Y, false);
    world.Frame();
    EXPECT_EQ(session.level.data.Objects.size(), 3u) << "Ctrl+Y";
}

} // namespace
} // namespace Pellam
