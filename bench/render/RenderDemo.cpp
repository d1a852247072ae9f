// render_demo: the renderer alone. A spinning lit cube, a pulsing sprite, confetti every few
// seconds and an overlay bar. Keys: F11 fullscreen, F12 screenshot (into the working directory).
//   render_demo [--frames N] [--screenshot FILE --at SECONDS] [--headless]
#include "engine/Engine.h"
#include "engine/Log.h"
#include "render/GlBackend.h"
#include "render/MeshRenderer.h"
#include "render/NullBackend.h"
#include "art/ParticlePresets.h"
#include "render/PropertyAnimator.h"
#include "render/Renderer.h"
#include "render/SpriteRenderer.h"
#include "render/Window.h"

#include <SDL.h>
#include <cstdlib>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace {

struct Options {
    // A negative count means no limit; 0 runs no frame at all.
    long long frames = -1;
    std::string screenshot;
    double at = 1.0;
    bool headless = false;
};

// False on an unknown option, and on a value option that comes last: --frames with nothing after
// it fails hasValue and falls through to the final else. Each ++i steps over the value so the loop
// does not read it as an option.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue)
            options.frames = std::atoll(argv[++i]);
        else if (arg == "--screenshot" && hasValue)
            options.screenshot = argv[++i];
        else if (arg == "--at" && hasValue)
            options.at = std::atof(argv[++i]);
        else if (arg == "--headless")
            options.headless = true;
        else
            return false;
    }
    return true;
}

/// Bursts confetti every three seconds.
class ConfettiTimer : public tf::Component {
protected:
    void Update() override {
        auto* particles = gameObject().GetComponent<tf::ParticleSystem>();
        // Waits for the old particles to be gone as well as for the 3 seconds, so a longer effect
        // delays the next burst. With last at 0, the first Play from here comes only after 3
        // seconds.
        if (particles && !particles->IsAlive() && time().time - last > 3.0) {
            particles->Play();
            last = time().time;
        }
    }

private:
    double last = 0;
};

void BuildScene(tf::Engine& engine, tf::DrawList2D& overlay) {
    tf::SceneObject& eye = engine.CreateObject("Main Camera");
    eye.transform().localPosition = {0, 1, -7};
    eye.transform().SetLocalEulerAngles({8, 0, 0});
    eye.AddComponent<tf::Camera>();

    tf::SceneObject& cube = engine.CreateObject("Cube");
    cube.transform().localPosition = {-1.6f, 0.5f, 0};
    cube.transform().SetLocalEulerAngles({-20, 0, 0}); // top towards the camera
    tf::Material orange;
    orange.color = {1.0f, 0.55f, 0.1f, 1};
    cube.AddComponent<tf::MeshRenderer>(std::make_shared<tf::Mesh>(tf::Mesh::Cube(1.8f)), orange);
    cube.AddComponent<tf::PropertyAnimator>(tf::AnimationClip::Turn(tf::AnimatedProperty::RotationY, 60));

    tf::SceneObject& coin = engine.CreateObject("Coin");
    coin.transform().localPosition = {1.8f, 0.5f, 0};
    auto& sprite = coin.AddComponent<tf::SpriteRenderer>();
    sprite.sprite.texture = Pellam::ParticlePresets::Coin(128);
    sprite.sprite.pixelsPerUnit = 64;
    coin.AddComponent<tf::PropertyAnimator>(tf::AnimationClip::Pulse(1.15f, 0.8f));

    tf::SceneObject& party = engine.CreateObject("Confetti");
    party.transform().localPosition = {0, -2.5f, 2};
    // The timer looks for the ParticleSystem on its own object, so both have to sit on this one;
    // without it Update does nothing.
    party.AddComponent<tf::ParticleSystem>(Pellam::ParticlePresets::WinConfetti());
    party.AddComponent<ConfettiTimer>();

    overlay.screenSize = {1280, 720};
    const glm::u8vec4 bar{20, 20, 30, 200};
    overlay.vertices = {{{0, 640}, {0, 0}, bar},
                        {{0, 720}, {0, 1}, bar},
                        {{1280, 720}, {1, 1}, bar},
                        {{1280, 640}, {1, 0}, bar}};
    // Two triangles split the bar along the line from corner 0 to corner 2; the count of 6 in the
    // single command must match this list.
    overlay.indices = {0, 1, 2, 0, 2, 3};
    overlay.commands = {{nullptr, {0, 0, 0, 0}, 0, 6}};
}

} // namespace

// Returns 2 for bad arguments, 1 when no window or backend could be made or a screenshot failed,
// and otherwise 0.
int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        fmt::print(stderr, "usage: render_demo [--frames N] [--screenshot FILE --at SECONDS] [--headless]\n");
        return 2;
    }
    tf::Engine engine(tf::EngineConfig{{}, {}, options.headless});
    // Declared before the renderer so that it is destroyed after it: the GL backend is created
    // from this window and handed to the renderer.
    std::unique_ptr<tf::Window> window;
    std::unique_ptr<tf::RenderBackend> backend;
    if (!options.headless) {
        window = tf::Window::Create(engine);
        if (window) backend = tf::GlBackend::Create(*window);
        // One check covers both failures, since a missing window leaves backend null.
        if (!backend) return 1;
    } else {
        backend = std::make_unique<tf::NullBackend>();
    }
    tf::Renderer renderer(engine, std::move(backend));
    if (window)
        window->screenshotRequested.Add(
            [&] { renderer.RequestScreenshot(tf::Renderer::NextScreenshotPath(".")); });
    // Starts true so that a run without a screenshot exits with 0.
    bool screenshotOk = true;
    if (!options.screenshot.empty()) {
        renderer.ScheduleScreenshot(options.screenshot, options.at);
        renderer.screenshotTaken.Add([&](const std::string&, bool ok) { screenshotOk = ok; });
    }
    tf::DrawList2D overlay;
    BuildScene(engine, overlay);
    // Only the address is passed, so overlay must stay alive and in place while frames run.
    renderer.SetOverlay(&overlay);

    // A screenshot run steps a fixed clock so the picture is the same every time.
    const bool fixedClock = options.headless || !options.screenshot.empty();
    Uint64 previous = SDL_GetPerformanceCounter();
    for (long long frame = 0; (options.frames < 0 || frame < options.frames) && !engine.QuitRequested();
         ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // At 1/60 per frame, --at 1.0 falls about 60 frames in, however long each frame really
        // takes. Otherwise dt is the counter difference divided by its ticks per second.
        const float dt = fixedClock ? 1.0f / 60.0f
                                    : static_cast<float>(now - previous) /
                                          static_cast<float>(SDL_GetPerformanceFrequency());
        previous = now;
        engine.Frame(dt);
    }
    return screenshotOk ? 0 : 1;
}
