/*
 * Creates the device layers in the order they depend on each other and takes them down by hand in
 * the destructor. Window events go to the input system and, as foreground or background moves, to
 * the ad service; the renderer draws the UI's list as its overlay. Without a window the null
 * backend and the headless audio device fill the same places, so the accessors work in both modes.
 */
#include "Platform.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "garage/Thumbnails.h"
#include "render/GlBackend.h"
#include "render/NullBackend.h"
#include "ui/Font.h"

#include <SDL.h>
#include <future>

namespace app {
namespace {

// Mobile app events and desktop focus events reduce to the same two states; other events give
// nothing. The window part of the event is read only after its type is checked, because SDL_Event
// is a union.
std::optional<tf::AppState> AppStateOf(const SDL_Event& event) {
    if (event.type == SDL_APP_DIDENTERFOREGROUND) return tf::AppState::Foreground;
    if (event.type == SDL_APP_DIDENTERBACKGROUND) return tf::AppState::Background;
    if (event.type != SDL_WINDOWEVENT) return std::nullopt;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return tf::AppState::Foreground;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return tf::AppState::Background;
    return std::nullopt;
}

} // namespace

Platform::Platform(tf::Engine& engine, bool headless, const tf::ServicesConfig& services,
                   const tf::WindowConfig& windowConfig)
    : engine(engine) {
    // Opening the audio device takes a frame's time or more: it overlaps the window's and GL's start.
    auto audioDevice =
        std::async(std::launch::async, [headless] { return tf::AudioSystem::OpenDevice(headless); });
    if (!headless) {
        window = tf::Window::Create(engine, windowConfig);
        if (!window) tf::Log::Warning("[App] no window could be opened: running headless");
    }
    // Taken from the window, not from the argument, so a window that failed to open counts as
    // headless too. It is set before the layers below are built on this engine.
    engine.app().headless = window == nullptr;

    inputSystem = std::make_unique<tf::Input>(engine.app());
    engine.AddSystem(*inputSystem);
    uiSystem = std::make_unique<tf::UiSystem>(engine, *inputSystem);
    engine.AddSystem(*uiSystem);

    if (window) {
        // Gamepads and the accelerometer; the window brought up video already.
        sdlDevicesOpen = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
        // The flag also tells the destructor whether these SDL subsystems have to be closed again.
        if (sdlDevicesOpen) inputSystem->OpenDeviceSensors();
        window->events.Add([this](const SDL_Event& event) { inputSystem->HandleEvent(event); },
                           inputSystem.get());
        std::unique_ptr<tf::RenderBackend> backend = tf::GlBackend::Create(*window);
        if (!backend) backend = std::make_unique<tf::NullBackend>(); // GlBackend logged why
        rendererSystem = std::make_unique<tf::Renderer>(engine, std::move(backend));
        window->shownChanged.Add([this](bool shown) { rendererSystem->SetWindowShown(shown); }, this);
        window->exposed.Add([this] { rendererSystem->Invalidate(); }, this);
        window->screenshotRequested.Add([this] {
            rendererSystem->RequestScreenshot(
                tf::Renderer::NextScreenshotPath(this->engine.app().persistentDataPath));
        });
    } else {
        rendererSystem = std::make_unique<tf::Renderer>(engine, std::make_unique<tf::NullBackend>());
    }
    // The renderer is given a pointer into the UI system, which is why the destructor frees the
    // renderer first.
    rendererSystem->SetOverlay(&uiSystem->drawList());
    // Waits for the thread to finish opening the device. That thread knew only the argument, so
    // without a window its device is replaced by a headless one.
    std::unique_ptr<tf::AudioDevice> device = audioDevice.get();
    if (!window) device = tf::AudioSystem::OpenDevice(true); // running headless after all
    audioSystem = std::make_unique<tf::AudioSystem>(engine, std::move(device));
    // Comes after the renderer and audio exist, since the readers added here go through both.
    AddMemoryKinds();
    engine.AddSystem(memoryBudget);
    if (window) {
        statsOverlay = std::make_unique<tf::FrameStatsOverlay>(engine, *inputSystem, *rendererSystem);
        statsOverlay->SetMemoryBudget(&memoryBudget);
    }
    serviceStandIns = std::make_unique<tf::LocalServices>(engine, services);
    // The window's focus and the system's background/foreground moves stand for the phone's.
    if (window)
        window->events.Add(
            [ads = &serviceStandIns->ads()](const SDL_Event& event) {
                if (std::optional<tf::AppState> state = AppStateOf(event)) ads->NotifyAppState(*state);
            },
            serviceStandIns.get());
}

// Gives each kind a budget and a reader that fetches the current size when called. The two default
// fonts share one budget: at 2.5 and 2 MiB they stand at 4.5 MiB, above their 4.
void Platform::AddMemoryKinds() {
    // Textures count the UI's images, thumbnails and font pages on the GPU; the others their CPU side.
    memoryBudget.Add("textures", tf::MiB(16),
                     [this] { return rendererSystem->backend().Counters().textureBytes; });
    memoryBudget.Add("meshes", tf::MiB(8), [this] { return rendererSystem->backend().Counters().meshBytes; });
    memoryBudget.Add("fonts", tf::MiB(4), [] {
        return tf::Font::Default(false)->MemoryBytes() + tf::Font::Default(true)->MemoryBytes();
    });
    memoryBudget.Add("audio", tf::MiB(8), [this] { return audioSystem->clips().Bytes(); });
    memoryBudget.Add("thumbnails", tf::MiB(6), [] { return Pellam::Thumbnails::LiveBytes(); });
}

Platform::~Platform() {
    // Scenes go first so no component outlives the layer it talks to.
    engine.scenes().UnloadAll();
    // The listener holds a bare pointer to the ad service, so it has to go before the service
    // does.
    if (window) window->events.RemoveAll(serviceStandIns.get());
    serviceStandIns.reset();
    // The overlay uses the input system, the renderer and the memory budget, so it is freed ahead
    // of them.
    statsOverlay.reset();
    // From here on the engine no longer samples the budget, whose readers would reach into the
    // audio and renderer freed next.
    engine.RemoveSystem(memoryBudget);
    audioSystem.reset();
    rendererSystem.reset();
    engine.RemoveSystem(*uiSystem);
    engine.RemoveSystem(*inputSystem);
    uiSystem.reset();
    inputSystem.reset();
    if (sdlDevicesOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    // Last, because the GL backend was created on this window and input listens to its events.
    window.reset();
}

// `succeeded` is captured by reference and must stay alive until the shot is taken. If the run
// ends earlier it keeps the value the caller gave it.
void Platform::ScheduleScreenshot(const std::string& file, double seconds, bool& succeeded) {
    rendererSystem->screenshotTaken.Add([&succeeded](const std::string&, bool ok) { succeeded = ok; });
    rendererSystem->ScheduleScreenshot(file, seconds, true);
}

} // namespace app
