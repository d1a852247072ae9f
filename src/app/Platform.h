#pragma once
// Platform: the device layers of one run, wired in the order a frame needs them: the window pumps
// events, input applies them, the UI routes pointers and fills the overlay, the renderer draws,
// audio follows. Headless runs get the null renderer and the null audio device.

#include "audio/AudioSystem.h"
#include "engine/MemoryBudget.h"
#include "input/Input.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "services/LocalServices.h"
#include "ui/FrameStatsOverlay.h"
#include "ui/UiSystem.h"

#include <memory>
#include <string>

namespace app {

class Platform {
public:
    /// Opens a window unless `headless` (or unless none can be opened: then it runs headless and
    /// logs why), of `window`'s size and swap mode (vsync off lets it swap as fast as frames come,
    /// for benchmarks). `services` configures the mobile-service stand-ins.
    Platform(tf::Engine& engine, bool headless, const tf::ServicesConfig& services,
             const tf::WindowConfig& window = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool headless() const { return window == nullptr; }
    tf::Input& input() { return *inputSystem; }
    tf::UiSystem& ui() { return *uiSystem; }
    tf::Renderer& renderer() { return *rendererSystem; }
    tf::AudioSystem& audio() { return *audioSystem; }
    tf::LocalServices& services() { return *serviceStandIns; }
    /// Textures, meshes, fonts, audio and thumbnails against their budgets, sampled every frame.
    const tf::MemoryBudget& memory() const { return memoryBudget; }

    /// Writes a PNG of the frame at `seconds` of game time, then quits; the result reaches `done`.
    void ScheduleScreenshot(const std::string& file, double seconds, bool& succeeded);

private:
    void AddMemoryKinds();

    tf::Engine& engine;
    std::unique_ptr<tf::Window> window;
    std::unique_ptr<tf::Input> inputSystem;
    std::unique_ptr<tf::UiSystem> uiSystem;
    std::unique_ptr<tf::Renderer> rendererSystem;
    std::unique_ptr<tf::AudioSystem> audioSystem;
    tf::MemoryBudget memoryBudget;
    std::unique_ptr<tf::FrameStatsOverlay> statsOverlay; ///< F3, with a window
    std::unique_ptr<tf::LocalServices> serviceStandIns;
    bool sdlDevicesOpen = false;
};

} // namespace app
