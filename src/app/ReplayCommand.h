#pragma once
// trailflip --replay FILE [--benchmark] [--headless] [--size WxH]: re-runs a recorded race with the
// race camera. In a window it plays at the recorded pace; with --benchmark as fast as the machine allows (no
// vsync, no frame cap) and prints one JSON line of frame figures. Headless it only re-simulates.
// A replay of another build or level is refused with the reason (exit 1), as is one whose re-run
// does not reach the recorded finish.

#include <optional>
#include <string>
#include <utility>

namespace app {

struct ReplayOptions {
    std::string file;
    bool benchmark = false;
    bool headless = false;
    std::string contentDir;
    std::optional<std::pair<int, int>> windowSize; ///< --size WxH
};

int ReplayCommand(const ReplayOptions& options);

} // namespace app
