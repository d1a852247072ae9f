// trailflip: the game, and its save-file and level tools.

#include "CommandLine.h"
#include "GameScenes.h"
#include "Platform.h"
#include "data/save/SaveTool.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "physics/PhysicsWorld.h"
#include "race/RaceScene.h"
#include "race/check/LevelsCheck.h"
#include "race/levelgen/GenerateLevels.h"
#include "race/screen/FlipRider.h"
#include "race/templates/RaceTemplates.h"
#include "services/ServicesConfig.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <tuple>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) {
    stopRequested = 1;
}

std::string ContentDir() {
    const char* overridden = std::getenv("TRAILFLIP_CONTENT_DIR");
    return overridden && *overridden ? overridden : TRAILFLIP_CONTENT_DIR;
}

/// Stops the frame loop when the player presses Ctrl+C or Esc, or the system asks the game to end.
class StopWatcher : public tf::EngineSystem {
public:
    StopWatcher(tf::Engine& engine, const tf::Input& input) : engine(engine), input(input) {
        engine.AddSystem(*this);
    }
    ~StopWatcher() override { engine.RemoveSystem(*this); }
    StopWatcher(const StopWatcher&) = delete;
    StopWatcher& operator=(const StopWatcher&) = delete;
    void BeginFrame(const tf::Time&) override {
        if (stopRequested || input.GetKeyDown(SDL_SCANCODE_ESCAPE)) engine.Quit();
    }

private:
    tf::Engine& engine;
    const tf::Input& input;
};

std::string DataDirOf(const app::PlayOptions& options) {
    return options.dataDir.empty() ? tf::AppInfo::DefaultDataDir() : options.dataDir;
}

int Play(app::PlayOptions options) {
    if (!options.autoplay && (options.level || options.mode || options.races)) {
        std::fprintf(stderr, "trailflip: --level, --mode and --races go with --autoplay\n");
        return 2;
    }
    if (options.headless && options.autoplay && options.level && !options.races)
        return Pellam::AutoplayRace(options.mode.value_or(1), *options.level, DataDirOf(options),
                                    ContentDir());

    tf::ServicesConfig servicesConfig; // a healthy phone online unless a file says otherwise
    if (!options.servicesFile.empty()) {
        tf::ServicesConfigResult loaded = tf::LoadServicesConfig(options.servicesFile);
        if (!loaded.ok()) {
            std::fprintf(stderr, "trailflip: %s\n", loaded.error.c_str());
            return 2;
        }
        servicesConfig = loaded.config;
    }

    const std::string dataDir = DataDirOf(options);
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (!tf::Log::OpenFile(dataDir + "/trailflip.log"))
        tf::Log::Warning(fmt::format("[App] cannot write the log file in {}", dataDir));

    tf::Engine engine({dataDir, ContentDir(), options.headless});
    tf::PhysicsWorld physics(engine, Pellam::GamePhysics());
    tf::WindowConfig windowConfig;
    if (options.windowSize) std::tie(windowConfig.width, windowConfig.height) = *options.windowSize;
    app::Platform platform(engine, options.headless, servicesConfig, windowConfig);
    StopWatcher watcher(engine, platform.input());
    bool screenshotWritten = false;
    if (!options.screenshotFile.empty())
        platform.ScheduleScreenshot(options.screenshotFile, *options.screenshotAt, screenshotWritten);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    tf::Log::Info(fmt::format("[App] Trail Flip {} {}, data in {}", tf::AppInfo::version(),
                              platform.headless() ? "headless" : "in a window", dataDir));
    app::GameSceneOptions sceneOptions;
    if (options.autoplay) {
        sceneOptions.autopilot = Pellam::MakeRaceAutopilot;
        sceneOptions.autoplay = Pellam::AutoplayOptions{options.races, options.level, options.mode, {}};
    }
    app::RegisterGameScenes(engine, platform, Pellam::RegisterRaceTemplates(engine.resources()),
                            sceneOptions);
    app::StartBoot(engine);
    const long long frames = options.frames ? *options.frames : -1;
    // Screenshots step the virtual clock too, so the picture at S seconds is the same every run.
    if (platform.headless() || !options.screenshotFile.empty())
        engine.RunHeadless(frames);
    else
        engine.RunRealTime(frames);
    int code = 0;
    if (!options.screenshotFile.empty() && !screenshotWritten) return 1;
    return code;
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = app::ParseCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const app::Command& command = std::get<app::Command>(parsed);
    if (const auto* play = std::get_if<app::PlayOptions>(&command)) return Play(*play);
    if (const auto* dump = std::get_if<app::SaveDump>(&command)) return Pellam::SaveDumpCommand(dump->file);
    if (const auto* write = std::get_if<app::SaveWrite>(&command))
        return Pellam::SaveWriteCommand(write->json, write->file);
    if (const auto* check = std::get_if<app::LevelsCheck>(&command))
        return Pellam::LevelsCheckCommand(check->files, ContentDir());
    const auto& generate = std::get<app::LevelsGenerate>(command);
    return Pellam::GenerateLevelsCommand(generate.outDir.empty() ? ContentDir() + "/levels"
                                                                 : generate.outDir);
}
