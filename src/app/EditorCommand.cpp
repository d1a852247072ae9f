#include "EditorCommand.h"

#include "Platform.h"
#include "StatsReport.h"
#include "editor/ChildProcess.h"
#include "editor/EditorScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "race/templates/RaceTemplates.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <tuple>

namespace app {

int EditCommand(const EditLevel& edit, const std::string& contentDir) {
    const PlayOptions& options = edit.window;
    if (options.headless) {
        std::fprintf(stderr, "trailflip: the editor needs a window\n");
        return 2;
    }
    const std::string dataDir = options.dataDir.empty() ? tf::AppInfo::DefaultDataDir() : options.dataDir;
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (!tf::Log::OpenFile(dataDir + "/editor.log"))
        tf::Log::Warning(fmt::format("[App] cannot write the log file in {}", dataDir));

    tf::Engine engine({dataDir, contentDir, false});
    tf::WindowConfig windowConfig;
    if (options.windowSize) std::tie(windowConfig.width, windowConfig.height) = *options.windowSize;
    windowConfig.vsync = !options.uncapped;
    Platform platform(engine, false, tf::ServicesConfig{}, windowConfig);
    if (platform.headless()) {
        std::fprintf(stderr, "trailflip: the editor needs a window, and none could be opened\n");
        return 2;
    }
    engine.app().uncapped = options.uncapped;
    platform.renderer().drawEveryFrame = options.uncapped;
    std::optional<StatsReport> stats;
    if (!options.statsFile.empty()) stats.emplace(engine, platform.renderer(), options.statsFile);
    bool screenshotWritten = false;
    if (!options.screenshotFile.empty())
        platform.ScheduleScreenshot(options.screenshotFile, *options.screenshotAt, screenshotWritten);

    const std::string file = edit.file;
    bool opened = false;
    engine.scenes().Register(std::string(Pellam::kEditorSceneName), [&](tf::Engine& e, tf::Scene&) {
        Pellam::EditorSetup setup{file, dataDir, Pellam::ChildProcess::SelfPath(),
                                  Pellam::RegisterRaceTemplates(e.resources())};
        opened = Pellam::BuildEditorScene(e, std::move(setup)) != nullptr;
    });
    engine.scenes().LoadScene(std::string(Pellam::kEditorSceneName));
    engine.RunHeadless(1); // builds the scene
    if (!opened) {
        std::fprintf(stderr, "trailflip: cannot edit %s (see %s/editor.log)\n", file.c_str(), dataDir.c_str());
        return 2;
    }
    const long long frames = options.frames ? *options.frames : -1;
    if (!options.screenshotFile.empty())
        engine.RunHeadless(frames);
    else
        engine.RunRealTime(frames);
    if (!options.screenshotFile.empty() && !screenshotWritten) return 1;
    return 0;
}

} // namespace app
