#pragma once
// Opens a window with the GL backend and a renderer on `engine` for tests that look at real pixels
// (under Xvfb when DISPLAY is unset). A missing display or GL context fails the calling test with the
// reason; check `ok()` (or ASSERT_NO_FATAL_FAILURE) before drawing.

#include "XvfbDisplay.h"
#include "engine/Engine.h"
#include "render/GlBackend.h"
#include "render/Renderer.h"
#include "render/Window.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tf::test {

struct GlWindow {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer; // reset first, while the context is still there
    GlBackend* gl = nullptr;

    bool ok() const { return renderer != nullptr; }
    void Close() {
        renderer.reset();
        window.reset();
    }
};

inline void OpenGlWindow(Engine& engine, const WindowConfig& config, GlWindow& opened) {
    const std::string display = EnsureDisplay();
    ASSERT_TRUE(display.empty()) << "no X display for GL tests: " << display;
    opened.window = Window::Create(engine, config);
    ASSERT_NE(opened.window, nullptr) << "no window or GL context (SDL: " << SDL_GetError()
                                      << "); GL tests need Xvfb and Mesa (packages xvfb, libgl1-mesa-dri)";
    auto backend = GlBackend::Create(*opened.window);
    ASSERT_NE(backend, nullptr) << "the renderer's shaders do not build on this driver";
    opened.gl = backend.get();
    opened.renderer = std::make_unique<Renderer>(engine, std::move(backend));
}

/// A hidden window of `width` x `height` pixels.
inline WindowConfig HiddenWindow(int width = 1280, int height = 720) {
    WindowConfig config;
    config.hidden = true;
    config.width = width;
    config.height = height;
    return config;
}

} // namespace tf::test
