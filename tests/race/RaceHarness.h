#pragma once
// A race scene on a stepped engine: physics, the race templates, the popup manager with a headless
// in-race screen driven by a scripted input, and a data service whose catalogue holds the given
// levels (written as level files into a temporary content folder) and the first bike.

#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "physics/PhysicsWorld.h"
#include "race/Level.h"
#include "race/LevelController.h"
#include "race/RaceScene.h"
#include "race/content/TerrainLevelJson.h"
#include "levelgen/LevelGenerator.h"
#include "race/screen/HeadlessIngame.h"
#include "race/templates/RaceTemplates.h"
#include "ui_kit/UIManager.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace Pellam::test {

/// Input whose answers the test sets.
struct ScriptedInput final : tf::IBikeInput {
    bool speedUp = false, brake = false, cw = false, ccw = false;
    bool IsSpeedUpPressed() override { return speedUp; }
    bool IsBrakePressed() override { return brake; }
    bool IsRotateCWPressed() override { return cw; }
    bool IsRotateCCWPressed() override { return ccw; }
};

/// Forwards to the harness's input, so the input survives respawns.
struct Forward final : tf::IBikeInput {
    ScriptedInput& to;
    explicit Forward(ScriptedInput& to) : to(to) {}
    bool IsSpeedUpPressed() override { return to.IsSpeedUpPressed(); }
    bool IsBrakePressed() override { return to.IsBrakePressed(); }
    bool IsRotateCWPressed() override { return to.IsRotateCWPressed(); }
    bool IsRotateCCWPressed() override { return to.IsRotateCCWPressed(); }
};

class RaceHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// Levels 1 .. `currentLevel` of mode 1 (BaseTime 40) are all `recipe`; the race is the last.
    /// Level 1 revives crashes by itself, so most tests race level 2. `dataDir` empty: nothing
    /// is written.
    explicit RaceHarness(const LevelRecipe& recipe, int currentLevel = 2, std::string dataDir = {})
        : content(std::filesystem::temp_directory_path() /
                  ("trailflip_race_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))),
          engine({std::move(dataDir), content.string(), true}), physics(engine, GamePhysics()) {
        tf::Log::SetEcho(false);
        RegisterRaceTemplates(engine.resources());
        Catalogue catalogue;
        catalogue.carData = CarData{};
        CarModel bike;
        bike.ID = 1;
        bike.Unlock = true;
        bike.Source = "Bikes/DirtSprout";
        catalogue.carData->listCars.push_back(bike);
        LevelMode mode{1, "Test", true, LEVEL_MODE::MODERN, {}};
        std::filesystem::create_directories(content / "levels");
        const std::string text = WriteTerrainLevelData(GenerateLevel(recipe));
        for (int i = 0; i < currentLevel; ++i) {
            const std::string name = "Level" + std::to_string(i + 1);
            std::ofstream(content / "levels" / (name + ".json")) << text;
            LevelModel level;
            level.ID = static_cast<std::int32_t>(i + 1);
            level.Mode = LEVEL_MODE::MODERN;
            level.BaseTime = 40;
            level.Unlock = true;
            level.TerrainData = "Levels/" + name;
            mode.levels.push_back(level);
        }
        catalogue.levelData = LevelData{{mode}};

        tf::SceneObject& ui = engine.CreateObject("UI");
        auto& manager = ui.AddComponent<UIManager>();
        tf::SceneObject& screenObject = engine.CreateObject("UIIngame", &ui);
        screenObject.SetActive(false);
        screen = &screenObject.AddComponent<HeadlessIngame>(
            [this](tf::BikeRig&) { return std::make_unique<Forward>(input); });
        manager.Register(*screen);

        data = &engine.CreateObject("DataManager").AddComponent<DataManager>();
        data->SetSaveStore(std::make_unique<MemorySaveStore>());
        data->SetCatalogue(catalogue);
        data->StartRoutine(data->DoLoadData());
        Step(1);
        data->player().currentMode = 1;
        data->player().currentLevel = currentLevel;
        BuildRaceScene(engine, engine.scenes().GetActiveScene());
        race = LevelController::Instance;
    }

    ~RaceHarness() {
        std::error_code error;
        std::filesystem::remove_all(content, error);
        tf::Log::SetEcho(true);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Frame(kFrame);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// Steps until `done` or `seconds` of game time ran; returns `done()`.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i)
            engine.Frame(kFrame);
        return done();
    }
    /// Starts the race and steps until the clock runs.
    bool Start() {
        race->StartRoutine(race->StartLevel(RaceRequest::Current(data->player())));
        return StepUntil([&] { return race->isStart; }, 5);
    }
    tf::BikeRig* Rig() const { return race->bikeAndCharacter.get(); }
    RemoteConfig& Remote() { return data->player().remoteConfig; }

    std::filesystem::path content;
    tf::Engine engine;
    tf::PhysicsWorld physics;
    ScriptedInput input;
    HeadlessIngame* screen = nullptr;
    DataManager* data = nullptr;
    LevelController* race = nullptr;
};

/// Flat ground with a checkpoint: the quickest level to build.
inline LevelRecipe FlatLevel(float length = 60) {
    return {1, 1, 1, {Flat(20), CheckPoint(), Flat(length)}};
}

} // namespace Pellam::test
