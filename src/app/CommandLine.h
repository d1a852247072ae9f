#pragma once
// The command line shared by players, tests and tools.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace app {

struct PlayOptions {
    bool headless = false;
    bool autoplay = false;
    std::optional<int> races;
    std::optional<long long> frames;
    std::optional<int> level;
    std::optional<int> mode;
    std::string dataDir;
    std::string servicesFile;
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    std::optional<std::pair<int, int>> windowSize; ///< --size WxH: the window's width and height
};

struct SaveDump {
    std::string file;
};
struct SaveWrite {
    std::string json;
    std::string file;
};
struct LevelsCheck {
    std::vector<std::string> files; ///< level files to race instead of the catalogue
};

struct LevelsGenerate {
    std::string outDir; ///< empty: the content's levels folder
};

using Command = std::variant<PlayOptions, SaveDump, SaveWrite, LevelsCheck, LevelsGenerate>;

/// Parses argv. On --help or an error, returns the exit code to leave with (0 or 2) after
/// printing the help or the error.
std::variant<Command, int> ParseCommandLine(int argc, char** argv);

} // namespace app
