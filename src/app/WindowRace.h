#pragma once
// WindowRace: a race in the window until the boot flow and the garage lead there. The player rides with
// keyboard, gamepad or (with `autopilot`) watches the built-in rider; R takes the continue after a crash
// or a time-up, Esc leaves.

#include "Platform.h"

#include <string>

namespace app {

struct WindowRaceOptions {
    int mode = 1;
    int level = 1;
    bool autopilot = false;
    long long frames = -1;     ///< negative: until the player leaves
    bool virtualClock = false; ///< frames of 1/60 s (screenshots), not the real clock
};

/// Builds the race scene in `engine` (which `platform` drives) and runs it. Returns the exit code.
int RunWindowRace(tf::Engine& engine, Platform& platform, const WindowRaceOptions& options);

} // namespace app
