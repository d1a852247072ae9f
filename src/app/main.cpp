// trailflip: the game, and its save-file and level tools.

#include "CommandLine.h"
#include "EditorCommand.h"
#include "GameScenes.h"
#include "LevelFileRace.h"
#include "Platform.h"
#include "ReplayCommand.h"
#include "StatsReport.h"
#include "StopSignals.h"
#include "ads/AdsController.h"
#include "data/DataManager.h"
#include "data/catalogue/CatalogueLoader.h"
#include "data/save/SaveTool.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "l10n/Localization.h"
#include "levelgen/GenerateLevels.h"
#include "physics/PhysicsWorld.h"
#include "race/LevelController.h"
#include "race/RaceScene.h"
#include "race/check/LevelsCheck.h"
#include "race/opponents/FakePlayerManager.h"
#include "race/screen/FlipRider.h"
#include "race/templates/RaceTemplates.h"
#include "services/ServicesConfig.h"
#include "ui_kit/BackKey.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <tuple>

namespace {

/// The race's riding and its result screens, timed apart in the statistics.
class RacePhases {
public:
    // Both events are static and outlive this object, so the handlers are added under `this` as
    // their key and the destructor removes them by it. They hold `stats` by reference: the report
    // has to live longer than this object.
    explicit RacePhases(app::StatsReport& stats) {
        Pellam::LevelController::OnLevelLoaded.Add([&stats] { stats.SetPhase("riding"); }, this);
        Pellam::LevelController::OnFinish.Add([&stats] { stats.SetPhase("finished"); }, this);
    }
    ~RacePhases() {
        Pellam::LevelController::OnLevelLoaded.RemoveAll(this);
        Pellam::LevelController::OnFinish.RemoveAll(this);
    }
    RacePhases(const RacePhases&) = delete;
    RacePhases& operator=(const RacePhases&) = delete;
};

std::string ContentDir() {
    // A variable that is set but empty counts as unset, and the built-in path is used.
    const char* overridden = std::getenv("TRAILFLIP_CONTENT_DIR");
    return overridden && *overridden ? overridden : TRAILFLIP_CONTENT_DIR;
}

/// Saves and stops the frame loop when the player presses Ctrl+C or Esc, or the system asks the game to end.
class StopWatcher : public tf::EngineSystem {
public:
    // The engine keeps this object by reference until the destructor removes it, hence no copies.
    // Engine and input must outlive it, as they do in Play, where the watcher is declared after
    // both.
    StopWatcher(tf::Engine& engine, const tf::Input& input) : engine(engine), input(input) {
        engine.AddSystem(*this);
    }
    ~StopWatcher() override { engine.RemoveSystem(*this); }
    StopWatcher(const StopWatcher&) = delete;
    StopWatcher& operator=(const StopWatcher&) = delete;
    void BeginFrame(const tf::Time&) override {
        // While an advert or a screen that takes the back key is up, Esc is that back button.
        const Pellam::AdsController* ads = Pellam::AdsController::Instance;
        const bool advertUp = ads && (ads->isShowingAds || ads->isShowingAppOpen);
        // Only Esc is held back by an advert or a claimed back key; a stop signal still gets
        // through on the next line.
        const bool escape = input.GetKeyDown(SDL_SCANCODE_ESCAPE) && !advertUp && !Pellam::BackKey::Claimed();
        // The signal flag is not cleared once set, so without `stopping` each later frame would
        // save and quit again.
        if (stopping || !(app::StopRequested() || escape)) return;
        stopping = true;
        // Before the load ends the record in memory is not the player's: saving it would lose theirs.
        if (auto* data = Pellam::DataManager::Instance; data && data->dataLoaded) data->Save();
        engine.Quit();
    }

private:
    tf::Engine& engine;
    const tf::Input& input;
    bool stopping = false;
};

std::string DataDirOf(const app::PlayOptions& options) {
    return options.dataDir.empty() ? tf::AppInfo::DefaultDataDir() : options.dataDir;
}

/// A wanted level or mode the catalogue does not have, checked before the game starts (so before
/// anything is saved); whether it is unlocked is for the built-in player to see in the save.
std::optional<std::string> MissingWantedLevel(const app::PlayOptions& options) {
    // Without a wanted level or mode there is nothing to check, and the catalogue is not loaded an
    // extra time.
    if (!options.level && !options.mode) return std::nullopt;
    const Pellam::Catalogue catalogue = Pellam::LoadCatalogue(tf::Resources(ContentDir()));
    if (!catalogue.levelData) return "the catalogue has no levels";
    const Pellam::LevelData& levels = *catalogue.levelData;
    // The half that was not given is filled in: --mode 3 alone checks level 1 of mode 3, and
    // --level 7 alone checks level 7 of the first mode. An empty answer means the race can be run;
    // a text is the reason it cannot.
    return levels.WhyNotRaceable(options.mode.value_or(levels.FirstMode()), options.level.value_or(1), false);
}

// Runs the game and returns the exit code. Of the codes set here, 2 means that an option, a file
// or a wanted level was refused, and 1 that the run took place but failed or could not be saved.
// The order of the locals matters, since they are destroyed in reverse: the engine is declared
// before the physics, platform, watcher and report that refer to it, so it goes after them.
int Play(app::PlayOptions options) {
    // A replay takes over before the other options are looked at, so the checks below do not apply
    // to it.
    if (!options.replayFile.empty())
        return app::ReplayCommand(
            {options.replayFile, options.benchmark, options.headless, ContentDir(), options.windowSize});
    if (!options.autoplay && (options.level || options.mode || options.races)) {
        std::fprintf(stderr, "trailflip: --level, --mode and --races go with --autoplay\n");
        return 2;
    }
    if (const auto missing = MissingWantedLevel(options)) {
        std::fprintf(stderr, "trailflip: %s\n", missing->c_str());
        return 2;
    }
    // A single headless race of a named level is handed over before the services file, the log and
    // the engine are set up. With --races the full game runs instead, boot included.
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
    // These are static settings, so they are replaced before the game is built; an empty entry in
    // the file leaves the default address alone.
    if (!servicesConfig.geo.ipEcho.empty()) Pellam::FakePlayerManager::ipEchoUrl = servicesConfig.geo.ipEcho;
    if (!servicesConfig.geo.geoLocation.empty())
        Pellam::FakePlayerManager::geoUrlPattern = servicesConfig.geo.geoLocation;

    const std::string dataDir = DataDirOf(options);
    std::error_code error;
    // With an error_code this call does not throw. The code itself is not read: a directory that
    // cannot be used shows up as the log warning below, and the game still starts.
    std::filesystem::create_directories(dataDir, error);
    if (!tf::Log::OpenFile(dataDir + "/trailflip.log"))
        tf::Log::Warning(fmt::format("[App] cannot write the log file in {}", dataDir));

    tf::Engine engine({dataDir, ContentDir(), options.headless});
    // The saved language (or --lang's) before any screen is built; English again once the engine goes.
    tf::Localization::Get().Attach(tf::Localization::FromContent(engine.resources()), &engine.prefs());
    if (!options.language.empty()) tf::Localization::Get().SetLanguage(options.language);
    // A local object makes Detach run on every return from here on. Declared after the engine, it
    // is destroyed first, while the prefs whose address Attach was given still exist.
    const struct EnglishAtExit {
        ~EnglishAtExit() { tf::Localization::Get().Detach(); }
    } englishAtExit;
    tf::PhysicsWorld physics(engine, Pellam::GamePhysics());
    tf::WindowConfig windowConfig;
    if (options.windowSize) std::tie(windowConfig.width, windowConfig.height) = *options.windowSize;
    windowConfig.vsync = !options.uncapped;
    app::Platform platform(engine, options.headless, servicesConfig, windowConfig);
    // This has to wait for the platform, because options.headless tells only what was asked for
    // and platform.headless() what came of it.
    if (!options.levelFile.empty() && platform.headless()) // asked for, or no display
        return Pellam::LevelFileRace(
            {options.levelFile, options.theme, options.bike.value_or(1), options.autoplay}, ContentDir());
    engine.app().uncapped = options.uncapped;
    platform.renderer().drawEveryFrame = options.uncapped; // a timedemo times drawing
    StopWatcher watcher(engine, platform.input());
    // Both stay empty without a statistics file. Declared in this order, `racePhases` is destroyed
    // first and unhooks its handlers while the report they call still exists.
    std::optional<app::StatsReport> statsReport;
    std::optional<RacePhases> racePhases;
    if (!options.statsFile.empty()) {
        statsReport.emplace(engine, platform.renderer(), options.statsFile, &platform.memory());
        racePhases.emplace(*statsReport);
    }
    // Set by the platform when the picture has been written; if it is still false after the loop,
    // the run returns 1. A screenshot file must come with a screenshotAt, which is read unchecked.
    bool screenshotWritten = false;
    if (!options.screenshotFile.empty())
        platform.ScheduleScreenshot(options.screenshotFile, *options.screenshotAt, screenshotWritten);

    // Until this call SIGINT and SIGTERM have their usual effect. From here they only raise the
    // flag, and the watcher that answers it is already registered.
    app::InstallStopSignals();
    tf::Log::Info(fmt::format("[App] Trail Flip {} {}, data in {}", tf::AppInfo::version(),
                              platform.headless() ? "headless" : "in a window", dataDir));
    // The callbacks below hold this by reference and set it while the frame loop runs, so it means
    // something only after the loop.
    int code = 0;
    app::GameSceneOptions sceneOptions;
    if (options.autoplay) {
        sceneOptions.autopilot = Pellam::MakeRaceAutopilot;
        sceneOptions.autoplay = Pellam::AutoplayOptions{options.races, options.level, options.mode, {}, {}};
        // Levels the catalogue lacks were turned down before the engine existed. This refusal
        // comes from the running game, which has the save to go by.
        sceneOptions.autoplay->refuse = [&code](const std::string& why) {
            std::fprintf(stderr, "trailflip: %s\n", why.c_str());
            code = 2;
        };
    }
    if (options.walk) {
        sceneOptions.autopilot = Pellam::MakeRaceAutopilot;
        sceneOptions.walk = Pellam::WalkOptions{};
        // A walk that reaches its end still fails when its report lists a fault. The report goes
        // to standard output and error messages to standard error, so the JSON can be piped on its
        // own.
        sceneOptions.walk->done = [&code](const Pellam::WalkReport& report) {
            std::puts(report.Json().c_str());
            if (!report.finished || !report.faults.empty()) code = 1;
        };
    }
    bool raceWon = false;
    // A level file skips the boot flow: the game's scenes are not registered and the race is
    // started directly.
    if (!options.levelFile.empty()) {
        const std::string fault = app::StartLevelFileRace(
            engine, Pellam::RegisterRaceTemplates(engine.resources()),
            {options.levelFile, options.theme, options.bike.value_or(1), sceneOptions.autopilot}, raceWon);
        if (!fault.empty()) {
            std::fprintf(stderr, "%s: not finished: %s\n", options.levelFile.c_str(), fault.c_str());
            return 2;
        }
    } else {
        app::RegisterGameScenes(engine, platform, sceneOptions);
        app::StartBoot(engine);
    }
    const long long frames = options.frames ? *options.frames : -1;
    // Screenshots and walks step the virtual clock too, so they see the same frames every run.
    if (platform.headless() || !options.screenshotFile.empty() || options.walk)
        engine.RunHeadless(frames);
    else
        engine.RunRealTime(frames);
    // A level-file race that was not won turns a 0 into a 1. When a screenshot was wanted the
    // result of the race does not count, since the run may well end in the middle of it.
    if (code == 0 && !options.levelFile.empty() && !raceWon && options.screenshotFile.empty()) code = 1;
    if (!options.screenshotFile.empty() && !screenshotWritten) return 1;
    // The flush must come before the question below, so that what UnsavedProgress still names is
    // what the last attempt could not write.
    if (auto* data = Pellam::DataManager::Instance) data->FlushSaves();
    if (const auto* data = Pellam::DataManager::Instance; data && !data->UnsavedProgress().empty()) {
        std::fprintf(stderr, "trailflip: the progress of this run is not saved: %s\n",
                     data->UnsavedProgress().c_str());
        // An earlier code is kept: a refused run that also fails to save still returns 2.
        if (code == 0) code = 1;
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = app::ParseCommandLine(argc, argv);
    // The parser answers with either an exit code, when there is nothing to run, or a command,
    // which is itself a variant with one type per tool.
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const app::Command& command = std::get<app::Command>(parsed);
    if (const auto* play = std::get_if<app::PlayOptions>(&command)) return Play(*play);
    if (const auto* dump = std::get_if<app::SaveDump>(&command)) return Pellam::SaveDumpCommand(dump->file);
    if (const auto* write = std::get_if<app::SaveWrite>(&command))
        return Pellam::SaveWriteCommand(write->json, write->file);
    if (const auto* check = std::get_if<app::LevelsCheck>(&command))
        return Pellam::LevelsCheckCommand(check->files, ContentDir(), check->replayDir);
    if (const auto* edit = std::get_if<app::EditLevel>(&command))
        return app::EditCommand(*edit, ContentDir());
    // The last type is fetched with std::get, so a command type added without a branch above would
    // throw std::bad_variant_access here.
    const auto& generate = std::get<app::LevelsGenerate>(command);
    return Pellam::GenerateLevelsCommand(generate.outDir.empty() ? ContentDir() + "/levels"
                                                                 : generate.outDir);
}
