/*
 * Races a single level file by letting it stand in for the first catalogue level.
 * StartLevelFileRace checks the theme and the file, mounts the file under a content name and
 * registers a small main scene and the race scene. The main scene sets up data, audio and canvas
 * and adds LevelFileRunner, whose routine loads the player, redirects level 1 to the mounted file,
 * starts the race and waits for its end.
 */
#include "LevelFileRace.h"

#include "boot/BootLayouts.h"
#include "boot/MainCanvas.h"
#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "data/catalogue/CatalogueLoader.h"
#include "data/catalogue/EnumNames.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "race/LevelController.h"
#include "race/RaceScene.h"
#include "race/content/TerrainLevelJson.h"
#include "race/screen/UIIngame.h"
#include "ui_kit/audio/AudioService.h"

#include <filesystem>
#include <fmt/format.h>
#include <iterator>
#include <optional>

namespace app {
namespace {

// The mount and the level's TerrainData must both use this name, or the race would not find the
// file.
constexpr const char* kMountedLevel = "Levels/LevelFile";
/// Seconds the result stays on screen before the game exits.
constexpr double kShowResult = 4.0;

/// Loads the player, makes the race's selections and starts the race scene; quits after the end.
class LevelFileRunner : public tf::Component {
public:
    // `finished` is kept as a reference and written by the routine many frames later, so the
    // caller's variable must outlive the run.
    LevelFileRunner(LevelFileRaceSetup setup, std::optional<Pellam::THEME_NAME> theme, bool& finished)
        : setup(std::move(setup)), theme(theme), finished(finished) {}

protected:
    void Start() override { StartRoutine(Run()); }

private:
    tf::Routine Run() {
        Pellam::DataManager& data = *Pellam::DataManager::Instance;
        // The selections below are made on the loaded player, so loading has to come first.
        co_await data.DoLoadData();
        Pellam::PlayerModel& player = data.player();
        player.currentMode = 1;
        player.currentLevel = 1;
        player.currentCar = setup.bike;
        Pellam::LevelModel* level = data.CurrentLevel();
        // Both lookups depend on the selections just made. A null level is reported as a missing
        // level 1; otherwise it is the bike number that the catalogue lacks.
        if (!level || !data.CurrentCar()) {
            tf::Log::Error(
                fmt::format("[LevelFile] the catalogue has no {}", level ? "such bike" : "level 1"));
            engine().Quit();
            co_return;
        }
        // The catalogue entry is changed before the race scene is loaded, so the race finds the
        // file's terrain and the chosen theme in it.
        level->TerrainData = kMountedLevel;
        if (theme) level->Theme = *theme;
        // Additive loading keeps the main scene, and with it this routine and the data manager.
        engine().scenes().LoadScene(Pellam::kRaceSceneName, tf::LoadSceneMode::Additive);
        co_await tf::NextFrame{};
        Pellam::LevelController* race = Pellam::LevelController::Instance;
        // No controller after a frame means there is no race to run: the game quits and `finished`
        // stays false.
        if (!race) {
            engine().Quit();
            co_return;
        }
        co_await race->StartLevel(Pellam::RaceRequest::Current(player));
        while (!race->isComplete)
            co_await tf::NextFrame{};
        // Set before the wait, so a window closed while the result is on screen still counts as a
        // finished race.
        finished = true;
        co_await tf::WaitSeconds{static_cast<float>(kShowResult)};
        engine().Quit();
    }

    LevelFileRaceSetup setup;
    std::optional<Pellam::THEME_NAME> theme;
    bool& finished;
};

/// The file's fault as `levels check` words it, or empty.
std::string CheckFile(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    // With the error code this call does not throw: a missing path and a folder both end in the
    // same message.
    if (!fs::is_regular_file(file, error)) return fmt::format("no level file {}", file);
    const fs::path path(file);
    // The reader wants a folder and a name, so the path is split: /tmp/a/hill.json becomes /tmp/a
    // and hill.json.
    const tf::Resources folder(path.parent_path().string());
    const auto read = Pellam::ReadTerrainLevelData(folder, path.filename().string());
    return read.error ? read.error->Message() : std::string();
}

} // namespace

std::string StartLevelFileRace(tf::Engine& engine, std::shared_ptr<const Pellam::ArtLibrary> art,
                               LevelFileRaceSetup setup, bool& finished) {
    std::optional<Pellam::THEME_NAME> theme;
    if (!setup.theme.empty()) {
        theme = Pellam::EnumFromName<Pellam::THEME_NAME>(setup.theme);
        if (!theme) return fmt::format("no theme {} (AUTUMN, BEACH, FOREST, GEM, WINTER)", setup.theme);
    }
    if (std::string fault = CheckFile(setup.file); !fault.empty()) return fault;
    engine.resources().MountFile(Pellam::LevelContentFile(kMountedLevel), setup.file);

    tf::SceneManager& scenes = engine.scenes();
    // The builder may run after this function has returned, so it holds the setup and theme by
    // value; only `finished` refers to the caller.
    scenes.Register(Pellam::kMainSceneName, [setup, theme, &finished](tf::Engine& e, tf::Scene&) {
        auto& data = e.CreateObject("DataManager").AddComponent<Pellam::DataManager>();
        data.SetCatalogue(Pellam::LoadCatalogue(e.resources()));
        data.SetSaveStore(std::make_unique<Pellam::MemorySaveStore>());
        Pellam::BuildAudioService(e);
        // The race screen names the file, not the level whose place it takes.
        Pellam::BuildMainCanvas(e, setup.autopilot).ingame->levelName =
            std::filesystem::path(setup.file).stem().string();
        e.CreateObject("LevelFile").AddComponent<LevelFileRunner>(setup, theme, finished);
    });
    scenes.Register(std::string(Pellam::kRaceSceneName),
                    [art](tf::Engine& e, tf::Scene& scene) { Pellam::BuildRaceScene(e, scene, art); });
    scenes.LoadScene(Pellam::kMainSceneName);
    return {};
}

} // namespace app
