/*
 * Runs the level editor in a window until its frame loop ends, then keeps unsaved edits and picks
 * the exit code. EditCommand opens the log, builds the engine and then the platform on it, and
 * registers one scene whose builder hands the editor pointer back to the function. One frame is
 * run first, because the scene, and so the pointer, exists only after it. The objects on the stack
 * refer to the ones declared before them, so their order also sets a working order of destruction.
 */
#include "EditorCommand.h"

#include "Platform.h"
#include "StatsReport.h"
#include "StopSignals.h"
#include "editor/ChildProcess.h"
#include "editor/EditorScene.h"
#include "editor/LevelFile.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "race/templates/RaceTemplates.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <tuple>

namespace app {
namespace {

/// Ends the frame loop when the system asks the editor to stop (SIGTERM, SIGINT).
class StopOnSignal : public tf::EngineSystem {
public:
    // The engine works with this very object, so the destructor takes it out again and copying is
    // deleted: a copy would remove a system it had never added.
    explicit StopOnSignal(tf::Engine& engine) : engine(engine) { engine.AddSystem(*this); }
    ~StopOnSignal() override { engine.RemoveSystem(*this); }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;
    void BeginFrame(const tf::Time&) override {
        // The signal is only looked at here, once a frame. Leaving through Quit lets EditCommand
        // go on after its loop, which is where the unsaved edits are written.
        if (StopRequested()) engine.Quit();
    }

private:
    tf::Engine& engine;
};

/// Unsaved edits when the editor ends (its window closed, a signal) go to a file of their own
/// beside the editor's log, never over the level: nothing is lost, nothing is overwritten unasked.
void KeepUnsavedEdits(const Pellam::LevelEditor& editor, const std::string& dataDir) {
    if (!editor.session.history.Modified()) return;
    // Only the file name is used, not its folder: /tmp/a/hill.json is kept as
    // editor/unsaved-hill.json under the data folder, and a new level without a file as
    // editor/unsaved-level.json.
    const std::string name = editor.session.file.empty()
                                 ? std::string("level.json")
                                 : std::filesystem::path(editor.session.file).filename().string();
    const std::string kept = dataDir + "/editor/unsaved-" + name;
    std::error_code error;
    std::filesystem::create_directories(dataDir + "/editor", error);
    if (const std::string fault = Pellam::WriteLevelFile(kept, editor.session.level.data); !fault.empty()) {
        std::fprintf(stderr, "trailflip: the level's unsaved edits could not be kept: %s\n", fault.c_str());
        return;
    }
    tf::Log::Warning("[Editor] the unsaved edits are kept in " + kept);
    std::fprintf(stderr, "trailflip: the level's unsaved edits are kept in %s\n", kept.c_str());
}

} // namespace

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
    windowConfig.drawUnfocused = true; // the editor stays in view beside a ride's window
    // Declared after the engine and so destroyed before it: the platform's destructor still
    // unloads scenes and removes systems from that engine.
    Platform platform(engine, false, tf::ServicesConfig{}, windowConfig);
    // The check above covers only the option. This one catches the platform's own fallback to
    // headless when no window opens.
    if (platform.headless()) {
        std::fprintf(stderr, "trailflip: the editor needs a window, and none could be opened\n");
        return 2;
    }
    engine.app().uncapped = options.uncapped;
    platform.renderer().drawEveryFrame = options.uncapped;
    std::optional<StatsReport> stats;
    if (!options.statsFile.empty()) stats.emplace(engine, platform.renderer(), options.statsFile);
    bool screenshotWritten = false;
    // A screenshot file needs screenshotAt to be set as well, since it is dereferenced here.
    if (!options.screenshotFile.empty())
        platform.ScheduleScreenshot(options.screenshotFile, *options.screenshotAt, screenshotWritten);

    const std::string file = edit.file;
    Pellam::LevelEditor* editor = nullptr;
    // The builder runs later, inside the frame loop. It may capture by reference because the
    // locals it uses live until this function returns.
    engine.scenes().Register(std::string(Pellam::kEditorSceneName), [&](tf::Engine& e, tf::Scene&) {
        Pellam::EditorSetup setup{file, dataDir, Pellam::ChildProcess::SelfPath(),
                                  Pellam::RegisterRaceTemplates(e.resources()), contentDir};
        editor = Pellam::BuildEditorScene(e, std::move(setup));
    });
    engine.scenes().LoadScene(std::string(Pellam::kEditorSceneName));
    engine.RunHeadless(1); // builds the scene
    if (!editor) {
        std::fprintf(stderr, "trailflip: cannot edit %s (see %s/editor.log)\n", file.c_str(),
                     dataDir.c_str());
        return 2;
    }
    InstallStopSignals();
    StopOnSignal stopper(engine);
    // The frame that built the scene is not part of this count: with --frames 10 the editor runs
    // up to 11 frames in all.
    const long long frames = options.frames ? *options.frames : -1;
    if (!options.screenshotFile.empty())
        engine.RunHeadless(frames);
    else
        engine.RunRealTime(frames);
    // This has to happen before the function returns, because the editor belongs to a scene that
    // the platform's destructor unloads.
    KeepUnsavedEdits(*editor, dataDir);
    if (!options.screenshotFile.empty() && !screenshotWritten) return 1;
    return 0;
}

} // namespace app
