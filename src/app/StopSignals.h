#pragma once
/// SIGTERM and SIGINT ask the game to stop: the frame loop sees StopRequested() at its next frame,
/// saves and quits. A second signal while the first is still pending ends the process at once, so a
/// game that no longer reaches its frame loop can still be stopped.

namespace app {

void InstallStopSignals();
bool StopRequested();

} // namespace app
