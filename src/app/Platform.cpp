#include "Platform.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "render/GlBackend.h"
#include "render/NullBackend.h"

#include <SDL.h>

namespace app {

Platform::Platform(tf::Engine& engine, bool headless, const tf::ServicesConfig& services,
                   const tf::WindowConfig& windowConfig)
    : engine(engine) {
    if (!headless) {
        window = tf::Window::Create(engine, windowConfig);
        if (!window) tf::Log::Warning("[App] no window could be opened: running headless");
    }
    engine.app().headless = window == nullptr;

    inputSystem = std::make_unique<tf::Input>(engine.app());
    engine.AddSystem(*inputSystem);
    uiSystem = std::make_unique<tf::UiSystem>(engine, *inputSystem);
    engine.AddSystem(*uiSystem);

    if (window) {
        // Gamepads and the accelerometer; the window brought up video already.
        sdlDevicesOpen = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
        if (sdlDevicesOpen) inputSystem->OpenDeviceSensors();
        window->events.Add([this](const SDL_Event& event) { inputSystem->HandleEvent(event); },
                           inputSystem.get());
        std::unique_ptr<tf::RenderBackend> backend = tf::GlBackend::Create(*window);
        if (!backend) backend = std::make_unique<tf::NullBackend>(); // GlBackend logged why
        rendererSystem = std::make_unique<tf::Renderer>(engine, std::move(backend));
        window->screenshotRequested.Add([this] {
            rendererSystem->RequestScreenshot(
                tf::Renderer::NextScreenshotPath(this->engine.app().persistentDataPath));
        });
    } else {
        rendererSystem = std::make_unique<tf::Renderer>(engine, std::make_unique<tf::NullBackend>());
    }
    rendererSystem->SetOverlay(&uiSystem->drawList());
    audioSystem = std::make_unique<tf::AudioSystem>(engine);
    serviceStandIns = std::make_unique<tf::LocalServices>(engine, services);
}

Platform::~Platform() {
    // Scenes go first so no component outlives the layer it talks to.
    engine.scenes().UnloadAll();
    serviceStandIns.reset();
    audioSystem.reset();
    rendererSystem.reset();
    engine.RemoveSystem(*uiSystem);
    engine.RemoveSystem(*inputSystem);
    uiSystem.reset();
    inputSystem.reset();
    if (sdlDevicesOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    window.reset();
}

void Platform::ScheduleScreenshot(const std::string& file, double seconds, bool& succeeded) {
    rendererSystem->screenshotTaken.Add([&succeeded](const std::string&, bool ok) { succeeded = ok; });
    rendererSystem->ScheduleScreenshot(file, seconds, true);
}

} // namespace app
