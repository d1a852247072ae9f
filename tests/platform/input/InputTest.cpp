/*
 * Feeds Input with injected input and raw SDL events and checks the state it shows frame by frame.
 * Events wait in a queue until Frame applies them, so a test injects, calls Frame and then reads.
 * The cases cover keys, touches, the mouse acting as a finger, gamepad, text and tilt. Positions
 * are in pixels counted from the bottom left, while SDL counts from the top.
 */
#include "input/Input.h"

#include "engine/AppInfo.h"
#include "engine/Time.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

class InputTest : public ::testing::Test {
protected:
    AppInfo app; // 1280 x 720
    // Built from app, which must therefore stay declared above it.
    Input input{app};
    Time time;

    void Frame() {
        ++time.frameCount;
        input.BeginFrame(time);
    }
    // Returns null if no current touch has this id. The pointer leads into Input's list of
    // touches, so look the finger up again after each Frame.
    const Touch* Finger(int id) const {
        for (const Touch& t : input.touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    static SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Here x and y are in window units counted from the top, which equal pixels only if the window
    // and the screen have the same size.
    static SDL_Event MouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
};

TEST_F(InputTest, KeyStateRollsAtTheFrameBoundary) {
    input.InjectKey(SDL_SCANCODE_W, true);
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_W)) << "queued events wait for the frame";
    Frame();
    EXPECT_TRUE(input.GetKeyDown(SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_W));
    // Nothing new was injected: the press is reported for one frame only, while the held state
    // lasts until the release.
    Frame();
    EXPECT_FALSE(input.GetKeyDown(SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_W));
    input.InjectKey(SDL_SCANCODE_W, false);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_W));
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_W));
}

TEST_F(InputTest, TapWithinOneFrameStillCountsAsHeldThatFrame) {
    input.InjectKey(SDL_SCANCODE_SPACE, true);
    // Press and release arrive before the same frame. The key must still read as held for that
    // frame, or code that polls only GetKey would miss the tap.
    input.InjectKey(SDL_SCANCODE_SPACE, false);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_SPACE));
    Frame();
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_SPACE));
}

TEST_F(InputTest, KeyRepeatIsNotANewPress) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    input.HandleEvent(e);
    Frame();
    // The same event again, now flagged as a repeat. The frame in between has already used up the
    // real press, so a GetKeyDown here could come only from the repeat.
    e.key.repeat = 1;
    input.HandleEvent(e);
    Frame();
    EXPECT_FALSE(input.GetKeyDown(SDL_SCANCODE_BACKSPACE));
    EXPECT_TRUE(input.GetKeyRepeat(SDL_SCANCODE_BACKSPACE));
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_BACKSPACE));
}

TEST_F(InputTest, FocusLossReleasesHeldKeys) {
    input.InjectKey(SDL_SCANCODE_UP, true);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A key let go while another window has focus may never send its release here, so losing focus
    // has to count as one.
    input.HandleEvent(e);
    Frame();
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_UP));
    EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_UP));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    input.InjectTouch(3, TouchPhase::Began, {100, 100});
    Frame();
    ASSERT_NE(Finger(3), nullptr);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);
    // Two moves within a frame are merged. The delta runs from the last frame's (100, 100) to the
    // final (130, 90), which gives (30, -10).
    input.InjectTouch(3, TouchPhase::Moved, {110, 100});
    input.InjectTouch(3, TouchPhase::Moved, {130, 90});
    Frame();
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(3)->deltaPosition, glm::vec2(30, -10));
    input.InjectTouch(3, TouchPhase::Ended, {130, 90});
    Frame();
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Ended);
    // An ended touch stays in the list for one frame, so that its last phase can be seen, and is
    // then removed.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, QuickTapIsReportedAsBeganThenEnded) {
    input.InjectTouch(0, TouchPhase::Began, {5, 5});
    input.InjectTouch(0, TouchPhase::Ended, {5, 5});
    input.InjectTouch(0, TouchPhase::Began, {50, 50}); // the same id again, still within the frame
    // A touch shows one phase per frame, so the three queued events are spread over three frames
    // instead of the tap being lost.
    Frame();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    Frame();
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(0)->position, glm::vec2(50, 50));
}

TEST_F(InputTest, SdlFingersGetSmallIdsAndPixelPositionsFromTheBottomLeft) {
    // x is 0.25 * 1280 = 320. y is flipped: (1 - 0.25) * 720 = 540. For the second finger, 1.0 is
    // the bottom edge and gives 0.
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 1.0f));
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(Finger(0)->position, glm::vec2(320, 540));
    EXPECT_EQ(Finger(1)->position, glm::vec2(640, 0));
    input.HandleEvent(FingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    // The first frame reports the touch as ended, and the second drops it and frees its id.
    Frame();
    Frame();
    // A new SDL finger takes the freed id 0, while the finger still down keeps id 1.
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    Frame();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began) << "the freed id is reused";
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Stationary);
}

TEST_F(InputTest, MouseActsAsFingerZeroUntilARealTouchArrives) {
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    Frame();
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    // The window has the size of the screen here, so only the flip counts: 720 - 20 = 700.
    EXPECT_EQ(Finger(0)->position, glm::vec2(10, 700));

    // A real touch ends the mouse's part as a finger. Id 0 is still needed for one frame to report
    // Canceled, so the real touch gets id 1.
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Canceled);
    ASSERT_NE(Finger(1), nullptr) << "the real touch must not take id 0 while the mouse still holds it";
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);

    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)); // ignored while a real touch is down
    Frame();
    EXPECT_EQ(Finger(0), nullptr);
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, MouseEventsReplayedFromTouchesAreIgnored) {
    SDL_Event e = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    // SDL can also send a touch as mouse events marked with this id. Taking them as well would
    // count one finger twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    input.HandleEvent(e);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, HighDpiWindowScalesMousePositions) {
    // Half the pixel size in each direction, so mouse positions double: x = 200, and y = 720 - 2 *
    // 60 = 600.
    input.SetWindowSize(640, 360);
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
    Frame();
    EXPECT_EQ(Finger(0)->position, glm::vec2(200, 600));
}

TEST_F(InputTest, GamepadAxesButtonsAndTextArriveOnTheFrame) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest 16-bit value is one further from zero than the highest, 32767. The result must
    // still be exactly -1 and not slightly below it.
    axis.caxis.value = -32768;
    input.HandleEvent(axis);
    input.InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
    input.InjectText("héllo");
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis(SDL_CONTROLLER_AXIS_LEFTX), -1.0f);
    EXPECT_TRUE(input.GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(input.inputString(), "héllo");
    // The held button lasts into the next frame, but its press and the typed text belong to one
    // frame only.
    Frame();
    EXPECT_TRUE(input.GetButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input.GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(input.inputString(), "");
}

TEST_F(InputTest, TiltComesFromTheSensorUnlessQOrEEmulateIt) {
    Frame();
    EXPECT_EQ(input.acceleration(), glm::vec3(0.0f)) << "no sensor: level";
    input.InjectAcceleration({0.2f, 0.0f, -0.98f});
    Frame();
    EXPECT_FLOAT_EQ(input.acceleration().x, 0.2f);
    // Q replaces the sensor's 0.2 with a fixed tilt of -0.5 and does not add to it.
    input.InjectKey(SDL_SCANCODE_Q, true);
    Frame();
    EXPECT_FLOAT_EQ(input.acceleration().x, -0.5f);
    // Q is still held, as no release was injected. With both keys down the sensor value shows
    // again, not zero.
    input.InjectKey(SDL_SCANCODE_E, true);
    Frame();
    EXPECT_FLOAT_EQ(input.acceleration().x, 0.2f) << "both keys cancel out";
}

} // namespace
} // namespace tf::test

namespace tf::test {
namespace {

// With SDL's video up (the dummy driver needs no display), mouse units follow the real window.
TEST(InputWithSdl, MousePositionsScaleFromTheWindowToPixels) {
    // Has to be set before the video subsystem starts, since that is when SDL picks its driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        AppInfo app; // 1280 x 720 pixels: a 2x screen
        Input input(app);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        // Names the real window as the source of the event. SetWindowSize is not called here, so
        // the factor of 2 has to come from that window's size of 640 x 360.
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 60;
        input.HandleEvent(e);
        input.StartTextInput();
        EXPECT_TRUE(input.textInputActive());
        Time time;
        time.frameCount = 1;
        input.BeginFrame(time);
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.touches()[0].position, glm::vec2(200, 600));
    }
    // The block above has ended, so Input is already destroyed when the window and then the video
    // subsystem go away.
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace tf::test
