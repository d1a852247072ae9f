#pragma once
// Pictures of what the game draws, by the real GL renderer in a hidden window (under a private Xvfb
// when DISPLAY is unset): ShotWindow opens the window over an engine and its UI and takes pictures
// of the next frame (also written as PNG files for looking at), with probes to check them.
// ShotWorld is the whole scaffolding of a picture test: a GameUiWorld (engine on the game's content,
// input, UI, frames of 1/60 s) of the window's size, silent audio and the ShotWindow.

#include "GlWindow.h"
#include "audio/AudioSystem.h"
#include "render/ImageFile.h"
#include "render/Renderer.h"
#include "support/GameUiWorld.h"
#include "ui/UiSystem.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace Pellam::test {

class ShotWindow {
public:
    /// Opens a hidden window of `width` x `height` on `engine`, the UI drawn over the scene; a
    /// fatal failure when none opens (check with ASSERT_NO_FATAL_FAILURE).
    void Open(tf::Engine& engine, tf::UiSystem& ui, int width, int height) {
        drawn = &engine;
        tf::WindowConfig config = tf::test::HiddenWindow(width, height);
        config.vsync = false;
        tf::test::OpenGlWindow(engine, config, gl);
        ASSERT_TRUE(gl.ok());
        gl.renderer->SetOverlay(&ui.drawList());
    }
    /// Closes the renderer and the window (before the engine's scenes go).
    void Close() { gl.Close(); }
    tf::Renderer& renderer() { return *gl.renderer; }

    /// The next frame as shown, also written to `dir`/<name>.png; empty (and a failure) without one.
    tf::ImageData Picture(const std::filesystem::path& dir, const std::string& name) {
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        std::filesystem::remove(path);
        gl.renderer->RequestScreenshot(path);
        drawn->Frame(GameUiWorld::kFrame);
        std::optional<tf::ImageData> image = tf::LoadImageFile(path);
        EXPECT_TRUE(image.has_value()) << path;
        return image.value_or(tf::ImageData{});
    }

    /// The pixel `x` across and `yFromTop` down (the image's rows run bottom to top).
    static glm::ivec4 PixelAt(const tf::ImageData& image, int x, int yFromTop) {
        const int y = image.height - 1 - yFromTop;
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }
    /// The pixel at fractions of the width and height from the top-left corner, as on screen.
    static glm::ivec4 Pixel(const tf::ImageData& image, float fx, float fy) {
        return PixelAt(image, static_cast<int>(fx * static_cast<float>(image.width - 1)),
                       static_cast<int>(fy * static_cast<float>(image.height - 1)));
    }
    /// Share of pixels near `colour` (0..255 per channel, summed distance under `tolerance`).
    static float Share(const tf::ImageData& image, glm::vec3 colour, float tolerance) {
        if (image.rgba.empty()) return 0;
        int near = 0;
        for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
            near += std::abs(image.rgba[i] - colour.r) + std::abs(image.rgba[i + 1] - colour.g) +
                        std::abs(image.rgba[i + 2] - colour.b) <
                    tolerance;
        return static_cast<float>(near) / static_cast<float>(image.rgba.size() / 4);
    }

private:
    tf::test::GlWindow gl;
    tf::Engine* drawn = nullptr;
};

struct ShotWorld : GameUiWorld {
    tf::AudioSystem audio{engine, tf::MakeNullAudioDevice()};
    ShotWindow shots;
    const int width, height;

    ShotWorld(int width, int height) : GameUiWorld(width, height), width(width), height(height) {}
    ~ShotWorld() {
        shots.Close();
        engine.scenes().UnloadAll();
    }
    /// Opens the window; call first (ASSERT_NO_FATAL_FAILURE).
    void Open() { shots.Open(engine, ui, width, height); }
    /// The next frame, written to `dir`/<name>.png.
    tf::ImageData Picture(const std::filesystem::path& dir, const std::string& name) {
        return shots.Picture(dir, name);
    }
};

} // namespace Pellam::test
