/*
 * Opens an SDL window with an OpenGL context and turns SDL's event stream into engine state and
 * signals. Create builds the window step by step and registers it as an engine system; from then
 * on BeginFrame drains the event queue through Poll. Handle reacts to an event first and listeners
 * get it afterwards, so they already see the new screen size or fullscreen state. WindowPresence
 * condenses visibility and focus into one flag, and shownChanged is raised when that flag flips.
 */
#include "render/Window.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace tf {

namespace {

// SDL reads these attributes when it creates the window and the context, so this must run before
// both.
void RequestContext(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace

std::unique_ptr<Window> Window::Create(Engine& engine, const WindowConfig& config) {
    std::unique_ptr<Window> self(new Window(engine));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(fmt::format("[Render] no video device: {}", SDL_GetError()));
        return nullptr;
    }
    // Set only after the subsystem has started, so that the destructor shuts down exactly what was
    // started, also on the early returns below.
    self->videoInitialised = true;
    RequestContext(config.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    self->window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        config.width, config.height, flags));
    if (!self->window) {
        Log::Error(fmt::format("[Render] cannot open a window: {}", SDL_GetError()));
        return nullptr;
    }
    self->context.reset(SDL_GL_CreateContext(self->window.get()));
    if (!self->context) {
        Log::Error(fmt::format("[Render] cannot create an {} context: {}",
                               config.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError()));
        return nullptr;
    }
    self->gles = config.gles;
    self->presence.visible = !config.hidden;
    self->presence.ignoreFocus = config.drawUnfocused;
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just set. A
    // failure is reported only if vsync was wanted, and it does not stop the window from opening.
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync)
        Log::Info(
            fmt::format("[Render] no vsync here ({}); the frame loop must pace itself", SDL_GetError()));
    self->UpdateScreenSize();
    engine.AddSystem(*self);
    return self;
}

Window::~Window() {
    if (window) engine.RemoveSystem(*this);
    // The context goes before its window, and both before the video subsystem quits. Left to the
    // members' own destructors, they would be freed after SDL_QuitSubSystem.
    context.reset();
    window.reset();
    if (videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::BeginFrame(const Time&) {
    Poll();
}

void Window::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
        events.Raise(event);
    }
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        engine.Quit();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window.event);
        break;
    case SDL_KEYDOWN:
        // Holding F11 would otherwise flip fullscreen back and forth. Repeats still reach the
        // listeners of events, because Poll forwards them regardless.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_F11) SetFullscreen(!IsFullscreen());
        if (event.key.keysym.sym == SDLK_F12) screenshotRequested.Raise();
        break;
    default:
        break;
    }
}

// Compares shown() before and after the event, so changes that cancel out go unreported. With
// ignoreFocus set, losing focus returns false; a minimised window that loses focus was already not
// shown, so that returns false too.
bool WindowPresence::Apply(Uint8 windowEvent) {
    const bool was = shown();
    switch (windowEvent) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        visible = false;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        visible = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused = true;
        break;
    default:
        break;
    }
    return shown() != was;
}

void Window::HandleWindowEvent(Uint8 event) {
    if (event == SDL_WINDOWEVENT_SIZE_CHANGED || event == SDL_WINDOWEVENT_RESIZED) UpdateScreenSize();
    if (event == SDL_WINDOWEVENT_CLOSE) engine.Quit();
    if (event == SDL_WINDOWEVENT_EXPOSED) exposed.Raise();
    if (presence.Apply(event)) shownChanged.Raise(shown());
}

void Window::Swap() {
    SDL_GL_SwapWindow(window.get());
}

// Measured in pixels, which on a high-DPI display can exceed the window size that
// SDL_GetWindowSize gives.
glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window.get(), &w, &h);
    return {w, h};
}

bool Window::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for desktop fullscreen as
    // well.
    return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
        // Must be read before the switch, while the window still has its windowed geometry. A
        // window opened in fullscreen never gets here first, so windowedSize stays 0 and the
        // restore below is skipped.
        SDL_GetWindowSize(window.get(), &windowedSize.x, &windowedSize.y);
        SDL_GetWindowPosition(window.get(), &windowedPosition.x, &windowedPosition.y);
    }
    if (SDL_SetWindowFullscreen(window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(fmt::format("[Render] cannot switch fullscreen: {}", SDL_GetError()));
    } else if (!fullscreen && windowedSize.x > 0) {
        // Some window managers leave the window at the desktop's size: put it back as it was.
        SDL_SetWindowSize(window.get(), windowedSize.x, windowedSize.y);
        SDL_SetWindowPosition(window.get(), windowedPosition.x, windowedPosition.y);
    }
    // Refreshes AppInfo at once instead of waiting for the resize event of a later Poll.
    UpdateScreenSize();
}

void Window::UpdateScreenSize() {
    const glm::ivec2 size = DrawableSize();
    AppInfo& app = engine.app();
    app.screenWidth = size.x;
    app.screenHeight = size.y;
    app.safeArea = {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
}

} // namespace tf
