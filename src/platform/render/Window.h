#pragma once
// Window: the SDL2 window with its OpenGL context. Registered as an engine system, it pumps SDL's
// events at the start of every frame and hands each one to `events` (the input layer listens).
// It acts on a few itself: resize updates AppInfo's screen size and safe area, F11 toggles
// fullscreen, F12 raises `screenshotRequested`, closing the window asks the engine to quit, and
// `shownChanged` tells when the window stops or starts being worth drawing (hidden, minimised or
// unfocused; it counts as focused until told otherwise), `exposed` when its pixels were lost.

#include "engine/EngineSystem.h"
#include "engine/Event.h"

#include <SDL.h>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace tf {

class Engine;

struct WindowConfig {
    std::string title = "Trail Flip";
    int width = 1280; ///< landscape 16:9 by default
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;   ///< swap on the display's refresh (60 Hz on phones)
    bool hidden = false; ///< no visible window (tools)
    bool gles = false;   ///< an OpenGL ES 3.0 context instead of OpenGL 3.3 core
    bool drawUnfocused = false; ///< keep drawing without the focus (desktop tools beside other windows)
};

/// Whether a window is worth drawing: visible (not hidden or minimised) and focused; it counts as
/// focused until told otherwise.
struct WindowPresence {
    bool visible = true;
    bool focused = true;
    bool ignoreFocus = false; ///< shown while visible, focused or not
    bool shown() const { return visible && (focused || ignoreFocus); }
    /// Follows one SDL_WINDOWEVENT_* code; true when shown() changed.
    bool Apply(Uint8 windowEvent);
};

class Window : public EngineSystem {
public:
    /// Opens the window and makes its context current, then registers with `engine`. nullptr
    /// (with an error line naming SDL's reason) when there is no display or no suitable GL.
    static std::unique_ptr<Window> Create(Engine& engine, const WindowConfig& config = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void BeginFrame(const Time& time) override;
    /// Handles and forwards every pending SDL event.
    void Poll();
    /// Presents the back buffer.
    void Swap();

    glm::ivec2 DrawableSize() const;
    bool IsFullscreen() const;
    /// Fullscreen at the desktop's resolution; leaving it restores the window's size and place.
    void SetFullscreen(bool fullscreen);
    bool IsGles() const { return gles; }
    bool shown() const { return presence.shown(); }
    SDL_Window* sdlWindow() const { return window.get(); }

    Event<const SDL_Event&> events;
    Event<> screenshotRequested;
    Event<bool> shownChanged;
    Event<> exposed;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct ContextDeleter {
        void operator()(void* c) const { SDL_GL_DeleteContext(c); }
    };

    explicit Window(Engine& engine) : engine(engine) {}
    void Handle(const SDL_Event& event);
    void UpdateScreenSize();
    void HandleWindowEvent(Uint8 event);

    Engine& engine;
    bool videoInitialised = false;
    bool gles = false;
    WindowPresence presence;
    glm::ivec2 windowedSize{0}, windowedPosition{0}; ///< before the last switch to fullscreen
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<void, ContextDeleter> context;
};

} // namespace tf
