/*
 * Sets up a single race around an engine the caller owns, runs it and clears the scenes again.
 * Physics and templates come first, then audio, keys and a source of input (the autopilot's
 * headless screen or the main canvas), then the player's record, and last the race scene, which
 * reads the level chosen in that record. Only then does the clock run, virtual or real.
 */
#include "WindowRace.h"

#include "data/DataManager.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "physics/PhysicsWorld.h"
#include "race/LevelController.h"
#include "race/RaceScene.h"
#include "race/screen/FlipRider.h"
#include "race/screen/HeadlessIngame.h"
#include "race/templates/RaceTemplates.h"
#include "shell/MainCanvas.h"
#include "shell/UIManager.h"
#include "shell/audio/AudioService.h"

#include <fmt/format.h>

namespace app {
namespace {

/// R continues after a crash or time-up, Esc quits; read once per frame.
class RaceKeys : public tf::Component {
public:
    explicit RaceKeys(const tf::Input& input) : input(input) {}

protected:
    void Update() override {
        if (input.GetKeyDown(SDL_SCANCODE_ESCAPE)) engine().Quit();
        // LoadPlayer steps a frame before the race is built, so Instance can still be null here. R
        // is ignored unless the race has failed or is paused.
        Pellam::LevelController* race = Pellam::LevelController::Instance;
        if (race && input.GetKeyDown(SDL_SCANCODE_R) && (race->isFail || race->isPause)) race->ContinueGame();
    }

private:
    const tf::Input& input;
};

bool LoadPlayer(tf::Engine& engine, const WindowRaceOptions& options) {
    auto& data = engine.CreateObject("DataManager").AddComponent<Pellam::DataManager>();
    // The order matters: the load routine needs the catalogue, and it gets a frame to run before
    // mode and level are written into the player's record. The lookups after that then test the
    // wanted level, not the saved one.
    data.SetCatalogue(Pellam::LoadCatalogue(engine.resources()));
    data.StartRoutine(data.DoLoadData());
    engine.Frame(1.0f / 60);
    data.player().currentMode = options.mode;
    data.player().currentLevel = options.level;
    if (data.CurrentLevel() && data.CurrentCar()) return true;
    tf::Log::Error(fmt::format("[App] no level {} in mode {}", options.level, options.mode));
    return false;
}

} // namespace

int RunWindowRace(tf::Engine& engine, Platform& platform, const WindowRaceOptions& options) {
    tf::PhysicsWorld physics(engine);
    auto art = Pellam::RegisterRaceTemplates(engine.resources());

    Pellam::BuildAudioService(engine);
    engine.CreateObject("RaceKeys").AddComponent<RaceKeys>(platform.input());
    if (options.autopilot) {
        // The built-in rider takes the in-race screen's place as the bike's input.
        tf::SceneObject& ui = engine.CreateObject("UI");
        ui.AddComponent<Pellam::UIManager>();
        tf::SceneObject& screenObject = engine.CreateObject("UIIngame", &ui);
        screenObject.SetActive(false); // the race controller shows it
        Pellam::UIManager::Register(
            screenObject.AddComponent<Pellam::HeadlessIngame>(Pellam::MakeRaceAutopilot));
    } else {
        Pellam::BuildMainCanvas(engine);
    }
    if (!LoadPlayer(engine, options)) return 1;

    Pellam::BuildRaceScene(engine, engine.scenes().GetActiveScene(), art);
    // Valid only after BuildRaceScene, which has to have set Instance by now.
    Pellam::LevelController& race = *Pellam::LevelController::Instance;
    race.StartRoutine(race.StartLevel());
    tf::Log::Info(fmt::format("[App] racing mode {} level {}: arrows or WASD ride, R continues, Esc leaves",
                              options.mode, options.level));
    if (options.virtualClock)
        engine.RunHeadless(options.frames);
    else
        engine.RunRealTime(options.frames);
    // The engine outlives this function while `physics` and `art` end with it, so the scene
    // objects that use them must go first.
    engine.scenes().UnloadAll(); // before the physics world and art go
    return 0;
}

} // namespace app
