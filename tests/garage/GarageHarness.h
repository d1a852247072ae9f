#pragma once
// The garage scene on a stepped engine with physics, a null renderer (so bikes are dressed), the
// race and item templates and a data service on the built-in catalogue, for the showroom tests.

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "garage/GarageController.h"
#include "garage/GarageScene.h"
#include "physics/PhysicsWorld.h"
#include "race/templates/RaceTemplates.h"
#include "render/NullBackend.h"
#include "render/Renderer.h"
#include "support/GameData.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellam::test {

class GarageHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// `build`: the garage scene is built (its controller starts on the next frame). Without
    /// `nullRenderer` the test brings its own renderer before it builds.
    explicit GarageHarness(bool build = true, bool nullRenderer = true) {
        tf::Log::SetEcho(false);
        if (nullRenderer)
            renderer = std::make_unique<tf::Renderer>(engine, std::make_unique<tf::NullBackend>());
        RegisterRaceTemplates(engine.resources());
        data = &StartGameData(engine);
        Step(1);
        if (build) Build();
    }
    ~GarageHarness() { tf::Log::SetEcho(true); }

    void Build() {
        BuildGarageScene(engine, engine.scenes().GetActiveScene());
        garage = GarageController::Instance;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Frame(kFrame);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// Records the controller's events as lines ("state Car false", "car 1", "custom CHARACTER 2").
    void Record() {
        garage->OnStateChange.Add([this](CUSTOMIZE_SELECT s, bool force) {
            events.push_back("state " + std::to_string(static_cast<int>(s)) + (force ? " force" : ""));
        });
        garage->OnCarLoaded.Add([this](int id) { events.push_back("car " + std::to_string(id)); });
        garage->OnCustomLoaded.Add([this](const CustomModel& item) {
            events.push_back("custom " + std::to_string(static_cast<int>(item.Type)) + " " +
                             std::to_string(item.ID));
        });
    }

    tf::Engine engine{{"", TRAILFLIP_SOURCE_DIR "/content", true}};
    tf::PhysicsWorld physics{engine};
    std::unique_ptr<tf::Renderer> renderer;
    DataManager* data = nullptr;
    GarageController* garage = nullptr;
    std::vector<std::string> events;
};

/// "state N" for a state, as Record writes it.
inline std::string State(CUSTOMIZE_SELECT s, bool force = false) {
    return "state " + std::to_string(static_cast<int>(s)) + (force ? " force" : "");
}
inline std::string Custom(CUSTOM_TYPE type, int id) {
    return "custom " + std::to_string(static_cast<int>(type)) + " " + std::to_string(id);
}

} // namespace Pellam::test
