#pragma once
// EditorCommand: `trailflip edit [FILE]`, the level editor in a window. Rides and checks run this
// program again beside it.

#include "CommandLine.h"

#include <string>

namespace app {

/// 0 when the editor was closed, 2 when it cannot run (no display, a file it cannot read).
int EditCommand(const EditLevel& edit, const std::string& contentDir);

} // namespace app
