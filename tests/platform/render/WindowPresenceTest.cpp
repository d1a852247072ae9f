#include "render/Window.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

TEST(WindowPresenceTest, ShownOnlyWhileVisibleAndFocusedAndSaysWhenThatChanges) {
    WindowPresence presence;
    EXPECT_TRUE(presence.shown()) << "focused until told otherwise";
    struct Step {
        Uint8 event;
        bool shown;
        bool changed;
    };
    // Unfocused, still unfocused when minimised, still minimised when focused again, then shown.
    for (const Step step :
         {Step{SDL_WINDOWEVENT_FOCUS_LOST, false, true}, Step{SDL_WINDOWEVENT_MINIMIZED, false, false},
          Step{SDL_WINDOWEVENT_FOCUS_GAINED, false, false}, Step{SDL_WINDOWEVENT_RESTORED, true, true},
          Step{SDL_WINDOWEVENT_EXPOSED, true, false}, Step{SDL_WINDOWEVENT_HIDDEN, false, true},
          Step{SDL_WINDOWEVENT_MAXIMIZED, true, true}, Step{SDL_WINDOWEVENT_FOCUS_LOST, false, true},
          Step{SDL_WINDOWEVENT_FOCUS_GAINED, true, true}}) {
        SCOPED_TRACE(static_cast<int>(step.event));
        EXPECT_EQ(presence.Apply(step.event), step.changed);
        EXPECT_EQ(presence.shown(), step.shown);
    }
}

} // namespace
} // namespace tf::test
