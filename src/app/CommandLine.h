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
    bool walk = false; ///< the built-in tester taps every button (the autopilot rides)
    std::optional<int> races;
    std::optional<long long> frames;
    std::optional<int> level;
    std::optional<int> mode;
    std::string dataDir;
    std::string servicesFile;
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    std::string levelFile; ///< race this level file, then exit
    std::string theme;     ///< with --level-file: the theme's name (default the first level's)
    std::optional<int> bike;
    std::string statsFile;  ///< benchmark figures as JSON lines (see StatsReport.h)
    bool uncapped = false;  ///< no vsync, no frame-rate cap, every frame drawn (benchmarks)
    std::string replayFile; ///< play this replay instead of the game
    bool benchmark = false; ///< with replayFile: as fast as possible, print the frame figures
    std::optional<std::pair<int, int>> windowSize; ///< --size WxH: the window's width and height
    std::string language; ///< --lang CODE: start in this language (kept as the player's choice)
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
    std::string replayDir;          ///< write each run's replay here (empty: none)
};

struct LevelsGenerate {
    std::string outDir; ///< empty: the content's levels folder
};

struct EditLevel {
    std::string file;   ///< empty: a new level
    PlayOptions window; ///< --size, --data-dir, --frames, --screenshot, --stats, --uncapped
};

using Command = std::variant<PlayOptions, SaveDump, SaveWrite, LevelsCheck, LevelsGenerate, EditLevel>;

/// Parses argv. On --help or an error, returns the exit code to leave with (0 or 2) after
/// printing the help or the error.
std::variant<Command, int> ParseCommandLine(int argc, char** argv);

} // namespace app
