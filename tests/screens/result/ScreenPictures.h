#pragma once
// The screen harness drawn by the real GL renderer in a hidden window (a private Xvfb when DISPLAY
// is unset): pictures of the next frame, also written as PNG files for looking at.

#include "GlWindow.h"
#include "ScreenHarness.h"
#include "render/GlBackend.h"
#include "render/Renderer.h"
#include "render/Window.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace Pellam::test {

class ScreenPictures : public ScreenHarness {
protected:
    /// Opens the window; call from SetUp (a fatal failure when no window opens).
    void OpenWindow(int width, int height) {
        tf::test::OpenGlWindow(engine, tf::test::HiddenWindow(width, height), gl);
        ASSERT_TRUE(gl.ok());
        renderer = gl.renderer.get();
        renderer->SetOverlay(&ui.drawList());
    }
    void TearDown() override { gl.Close(); }

    /// The next frame as shown, also written to `dir`/<name>.png.
    tf::ImageData Picture(const std::filesystem::path& dir, const std::string& name) {
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        std::filesystem::remove(path);
        renderer->RequestScreenshot(path);
        Frame();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        std::optional<tf::ImageData> frame = renderer->backend().ReadPixels(nullptr);
        return frame ? *frame : tf::ImageData{};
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

    tf::test::GlWindow gl;
    tf::Renderer* renderer = nullptr;
};

} // namespace Pellam::test
