/*
 * Plays one race from start to result without a player, on the real engine, physics and race
 * scene. RunHeadlessRace builds the World, makes the screen and the data service, and settles
 * which level and bike are raced. Race then starts the level and steps the engine in a loop,
 * asking the Referee before each step whether to go on. The Referee presses continue after a stop
 * and ends the race on a finish, a time-up, too many crashes, the time limit or no headway.
 * Outcomes are gathered in one RaceResult, whose problem text stays empty on success.
 */
#include "race/check/HeadlessRace.h"

#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/bike/BikeRig.h"
#include "physics/PhysicsWorld.h"
#include "race/CharacterCollider.h"
#include "race/Level.h"
#include "race/LevelController.h"
#include "race/RaceScene.h"
#include "race/content/TerrainLevelJson.h"
#include "race/replay/ReplayPlayback.h"
#include "race/replay/ReplayRecorder.h"
#include "race/rules/StopTally.h"
#include "race/screen/FlipRider.h"
#include "race/screen/HeadlessIngame.h"
#include "race/templates/RaceTemplates.h"
#include "ui_kit/UIManager.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>

namespace Pellam {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// A player reads the fail screen and presses continue: after the fail banner (1.6 s), the pause
/// before the screen (0.6 s) and a moment more.
constexpr double kContinueAfterFail = 2.6;
/// And watches the rewarded video after a time-up.
constexpr double kContinueAfterTimeUp = 0.5;
/// Crashes described in a result; more say little more about the level.
constexpr std::size_t kCrashReports = 3;

// Owns what one race runs on. Members are built in the order declared and destroyed in reverse, so
// the engine must stay first: physics and devices are made from it and go before it.
struct World {
    tf::Engine engine;
    tf::PhysicsWorld physics;
    std::shared_ptr<void> devices; ///< a window's, when the race has one

    std::shared_ptr<const RaceContent> content;

    // Content passed in the setup is shared instead of loaded again; either way it must be there
    // before the templates are registered with its art.
    explicit World(const RaceSetup& setup)
        : engine({setup.dataDir, setup.contentDir, !setup.attach}), physics(engine, GamePhysics()),
          devices(setup.attach ? setup.attach(engine) : nullptr),
          content(setup.content ? setup.content : LoadRaceContent(setup.contentDir)) {
        RegisterRaceTemplates(engine.resources(), content->art);
    }
    ~World() { engine.scenes().UnloadAll(); } // before the devices the scene's objects talk to
};

// Builds the in-race screen and picks who rides: the autopilot, or the recorded run when there is
// a playback. The driver factory keeps the raw playback pointer, so the playback has to outlive
// the world.
HeadlessIngame& MakeScreen(tf::Engine& engine, ReplayPlayback* playback) {
    tf::SceneObject& ui = engine.CreateObject("UI");
    auto& manager = ui.AddComponent<UIManager>();
    tf::SceneObject& object = engine.CreateObject("UIIngame", &ui);
    object.SetActive(false); // shown by the race controller
    HeadlessIngame::DriverFactory driver = MakeRaceAutopilot;
    if (playback) driver = [playback](tf::BikeRig&) { return playback->MakeDriver(); };
    auto& screen = object.AddComponent<HeadlessIngame>(std::move(driver));
    manager.Register(screen);
    return screen;
}

/// The data service, loaded, with the race's selections made; the problem when that fails.
std::string MakeData(World& world, const RaceSetup& setup) {
    tf::Engine& engine = world.engine;
    auto& data = engine.CreateObject("DataManager").AddComponent<DataManager>();
    // With no data folder, progress goes to memory and nothing is left on disk. The store is
    // chosen before the load routine starts.
    if (setup.dataDir.empty()) data.SetSaveStore(std::make_unique<MemorySaveStore>());
    data.SetCatalogue(world.content->catalogue);
    data.SeedNames(1);
    data.StartRoutine(data.DoLoadData());
    // One engine frame runs between starting the load and reading the player. It uses index 0 of
    // the caller's frame times; the race itself begins at index 1. A replay takes the fixed step
    // here, as its own timing starts with the race.
    engine.Frame(setup.frameSeconds && !setup.replay ? setup.frameSeconds(0) : kFrame);
    PlayerModel& player = data.player();
    player.currentMode = setup.mode;
    player.currentLevel = setup.level;
    player.currentCar = setup.car;
    if (setup.remote) player.remoteConfig = *setup.remote;
    // Checked after the selections are made, because both lookups depend on them. Callers may use
    // the current level without a null check once this function has returned an empty string.
    if (!data.CurrentLevel())
        return fmt::format("the catalogue has no level {} in mode {}", setup.level, setup.mode);
    if (!data.CurrentCar()) return fmt::format("the catalogue has no bike {}", setup.car);
    return {};
}

/// Points the current level at `file`: the engine reads level content from the file's folder.
std::string UseLevelFile(tf::Engine& engine, LevelModel& level, const std::string& file, RaceResult& result) {
    namespace fs = std::filesystem;
    // The error-code overloads report a bad path through the return value instead of throwing.
    std::error_code error;
    const fs::path path = fs::weakly_canonical(file, error);
    // Both paths are resolved first, so a relative path or a link to the catalogue's own file
    // still counts as that level and keeps its par time.
    const fs::path own = fs::weakly_canonical(
        fs::path(engine.resources().ContentDir()) / LevelContentFile(level.TerrainData), error);
    if (path != own) result.baseTime = 0; // not this catalogue level: no par time to rate against
    if (!fs::is_regular_file(path, error)) return fmt::format("no level file {}", file);
    // For "levels/a.json" the content folder becomes "levels" and the terrain name "a.json". The
    // catalogue and art were loaded earlier, so they still come from the original folder.
    engine.resources().SetContentDir(path.parent_path().string());
    level.TerrainData = path.filename().string();
    return {};
}

// Falls back to the bare word "crash" when there is no rig, no rider collider or no recorded hit.
// The sign of the angle becomes a word: -30 reads "30 deg nose-down".
std::string CrashReport(const tf::BikeRig* rig) {
    const auto* rider = rig ? rig->gameObject().GetComponentInChildren<CharacterCollider>(true) : nullptr;
    if (!rider || !rider->hit) return "crash";
    const RiderHit& hit = *rider->hit;
    return fmt::format(
        "crash at x = {:.1f} m, y = {:.1f} m: {} touched {}, the bike {:.0f} deg {} at {:.1f} m/s",
        hit.position.x, hit.position.y, hit.part, hit.other, std::abs(hit.angle),
        hit.angle >= 0 ? "nose-up" : "nose-down", hit.speed);
}

/// Watches one race frame by frame and plays the continues a player would.
class Referee {
public:
    Referee(tf::Engine& engine, const RaceSetup& setup, RaceResult& result)
        : engine(engine), setup(setup), result(result), continues(!setup.replay) {}

    /// False once the race has a result.
    bool Frame(LevelController& race);

private:
    double Now() const { return engine.time().time; }
    bool Stop(std::string problem) {
        result.problem = std::move(problem);
        return false;
    }
    bool WatchProgress(const LevelController& race);

    tf::Engine& engine;
    const RaceSetup& setup;
    RaceResult& result;
    StopTally stops;
    double stoppedAt = 0;
    // Far below any track position, so the first position seen while playing counts as headway.
    float furthest = -1e9f;
    float furthestY = 0;
    double progressAt = 0;
    bool continues; ///< a replay gives its own
};

// Judges the race as it stands between two engine frames. The finish is tested first, so a race
// completed in the same frame as a limit is reached still counts as finished.
bool Referee::Frame(LevelController& race) {
    if (race.isComplete && race.CurrentLevel && race.CurrentLevel->Star > 0) {
        result.finished = true;
        return false;
    }
    const StopTally::Change change = stops.Step(race);
    result.crashes = stops.crashes;
    result.revives = stops.revives;
    if (change == StopTally::Change::Stopped) {
        stoppedAt = Now();
        // This ends the race only when the time-up is also a fail; otherwise the wait below runs
        // and the race is continued.
        if (race.isFail && race.failType == FAIL_TYPE::TIME_UP)
            return Stop(fmt::format("time up at x = {:.0f} m with no revive left", furthest));
        if (race.failType == FAIL_TYPE::CRASH && result.crashReports.size() < kCrashReports)
            result.crashReports.push_back(CrashReport(race.bikeAndCharacter.get()));
        // The limit itself is allowed: with maxCrashes at 3, the fourth crash ends the race.
        if (result.crashes > setup.maxCrashes)
            return Stop(fmt::format("more than {} crashes, the last {}", setup.maxCrashes,
                                    CrashReport(race.bikeAndCharacter.get())));
    }
    // The race went on: a continue (level 1 revives crashes by itself).
    if (change == StopTally::Change::Continued) progressAt = Now();
    // Measured in game time from the stop: a fail at 10 s is continued on the first frame at or
    // after 12.6 s, however fast the frames are computed.
    const double wait = race.isFail ? kContinueAfterFail : kContinueAfterTimeUp;
    if (continues && stops.isStopped() && Now() - stoppedAt >= wait) race.ContinueGame();
    if (Now() > setup.maxSeconds)
        return Stop(
            fmt::format("no finish after {:.0f} s, furthest x = {:.0f} m", setup.maxSeconds, furthest));
    return WatchProgress(race);
}

// Ends a race whose bike makes no headway. Time outside play does not count, because the clock
// restarts on such frames.
bool Referee::WatchProgress(const LevelController& race) {
    if (!race.IsPlay()) {
        progressAt = Now();
        return true;
    }
    const tf::BikeRig* rig = race.bikeAndCharacter.get();
    const float x = rig ? rig->Position().x : furthest;
    // Headway means more than a metre past the last mark: from 20 m, 20.8 m changes nothing and
    // 21.5 m sets a new mark. Slow creeping still adds up, since the mark stays until it is
    // passed. Rocking back and forth on the spot does not.
    if (x > furthest + 1.0f) {
        furthest = x;
        furthestY = rig ? rig->Position().y : 0.0f;
        progressAt = Now();
    }
    if (Now() - progressAt > setup.stuckSeconds)
        return Stop(fmt::format("stuck at x = {:.0f} m, y = {:.0f} m: no headway for {:.0f} s", furthest,
                                furthestY, setup.stuckSeconds));
    return true;
}

// Runs the race itself and fills the result. The scene must be built first, as that creates the
// controller used through its Instance.
void Race(World& world, const RaceSetup& setup, HeadlessIngame& screen, ReplayPlayback* playback,
          RaceResult& result) {
    tf::Engine& engine = world.engine;
    BuildRaceScene(engine, engine.scenes().GetActiveScene(), world.content->art);
    LevelController& race = *LevelController::Instance;
    // The Referee reads a star count above zero as part of the finish, so stars from an earlier
    // run must be cleared.
    DataManager::Instance->CurrentLevel()->Star = 0;
    RaceRequest request;
    request.mode = setup.mode;
    request.level = setup.level;
    request.car = setup.car;
    request.ghosts = setup.ghosts;
    if (playback) playback->Begin(engine.time());
    // Runs up to its first wait: the content is loaded by then.
    race.StartRoutine(race.StartLevel(std::move(request)));
    // No terrain after the start means the content failed to load. It is read once more just to
    // get the error's message, with a general text if that second read succeeds.
    if (race.level && !race.level->terrainData) {
        const auto read = ReadTerrainLevelData(engine.resources(), race.CurrentLevel->TerrainData);
        result.problem = read.error ? read.error->Message() : "the level content cannot be loaded";
        result.unplayable = true;
        return;
    }
    Referee referee(engine, setup, result);
    const double start = engine.time().time;
    while (referee.Frame(race)) {
        // Build errors can be judged only once the level reports itself loaded, so this is asked
        // on each pass. Leaving by break still collects the replay, time and flips below.
        if (const Level* level = race.level; level && level->IsLoaded() && !level->BuildErrors().empty()) {
            result.problem = "build: " + level->BuildErrors().front();
            result.unplayable = true;
            break;
        }
        // A playback decides the step length first, then the caller's frame times, then the fixed
        // 1/60 s. The + 1 skips the index spent on loading the data.
        engine.Frame(playback             ? playback->BeforeFrame(race)
                     : setup.frameSeconds ? setup.frameSeconds(result.frames + 1)
                                          : kFrame);
        ++result.frames;
        if (setup.onFrame) setup.onFrame(race);
        if (engine.QuitRequested()) {
            result.problem = "stopped";
            break;
        }
    }
    if (const auto* recorder = engine.FindObjectOfType<ReplayRecorder>(); recorder && recorder->finished())
        result.replay = recorder->replay();
    result.gameSeconds = engine.time().time - start;
    result.flips = screen.Flips().flips;
    // An unfinished race keeps the result's own defaults for time and stars.
    if (result.finished) {
        result.time = race.CurrentLevel->Time;
        result.stars = race.CurrentLevel->Star;
    }
}

} // namespace

// Loads the art and the catalogue once into a shared, read-only bundle, which a caller can hand to
// several races through the setup.
std::shared_ptr<const RaceContent> LoadRaceContent(const std::string& contentDir) {
    const tf::Resources resources(contentDir);
    return std::make_shared<const RaceContent>(RaceContent{
        std::make_shared<const ArtLibrary>(ArtLibrary::Load(resources)), LoadCatalogue(resources)});
}

// Works on a copy of the setup, since a replay overrides its mode, level, bike and remote
// settings. Failures before the race mark the result unplayable, unlike a race that was lost or
// got stuck.
RaceResult RunHeadlessRace(const RaceSetup& wanted) {
    RaceSetup setup = wanted;
    std::optional<ReplayPlayback> playback;
    if (setup.replay) {
        // Declared before the world and so destroyed after it, which keeps the screen's pointer to
        // it valid.
        playback.emplace(setup.replay);
        setup.mode = setup.replay->mode;
        setup.level = setup.replay->level;
        setup.car = setup.replay->car;
        setup.remote = setup.remote.value_or(RemoteConfig{});
        setup.replay->ApplyRemote(*setup.remote);
    }
    RaceResult result;
    result.mode = setup.mode;
    result.level = setup.level;
    World world(setup);
    tf::Engine& engine = world.engine;
    HeadlessIngame& screen = MakeScreen(engine, playback ? &*playback : nullptr);
    result.problem = MakeData(world, setup);
    LevelModel* level = DataManager::Instance->CurrentLevel();
    if (level) result.baseTime = level->BaseTime;
    if (result.problem.empty() && setup.levelFile)
        result.problem = UseLevelFile(engine, *level, *setup.levelFile, result);
    // Compared after a level file has been put in place, so the replay is checked against the text
    // that will really be raced.
    if (result.problem.empty() && setup.replay) {
        const auto text = engine.resources().LoadText(LevelContentFile(level->TerrainData));
        result.problem = ReplayMismatch(*setup.replay, text.value_or(""));
    }
    if (!result.problem.empty()) {
        result.unplayable = true;
        return result;
    }
    if (setup.theme) level->Theme = *setup.theme;
    Race(world, setup, screen, playback ? &*playback : nullptr, result);
    // Flushed before asking what is unsaved, and while the world that owns the data service still
    // exists.
    DataManager::Instance->FlushSaves();
    result.unsaved = DataManager::Instance->UnsavedProgress();
    return result;
}

// Doubled braces print as single ones, and the two literals join into one line. The values are
// numbers and booleans, so nothing needs escaping; the problem text is not included.
std::string RaceJson(const RaceResult& r) {
    return fmt::format(
        R"({{"event":"race","mode":{},"level":{},"finished":{},"time":{:.2f},"stars":{},"flips":{},)"
        R"("crashes":{},"revives":{}}})",
        r.mode, r.level, r.finished, r.time, r.stars, r.flips, r.crashes, r.revives);
}

} // namespace Pellam
