#pragma once
// A window, the GL backend and a renderer for tests that look at real pixels (under Xvfb when
// DISPLAY is unset). A missing display or GL context fails the test with the reason.

#include "GlWindow.h"
#include "render/ImageFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tf::test {

class GlFixture : public ::testing::Test {
protected:
    void SetUp() override { Open({}); }

    void Open(WindowConfig config) {
        GlWindow opened;
        OpenGlWindow(engine, config, opened);
        window = std::move(opened.window);
        renderer = std::move(opened.renderer);
        gl = opened.gl;
    }

    /// Runs one frame and returns what it showed, through a real screenshot file.
    ImageData Capture() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string path =
            ::testing::TempDir() + "render-" + test->test_suite_name() + "-" + test->name() + ".png";
        renderer->RequestScreenshot(path);
        engine.Frame(1.0f / 60.0f);
        std::optional<ImageData> image = LoadImageFile(path);
        EXPECT_TRUE(image.has_value()) << "the screenshot was not written";
        return image.value_or(ImageData{});
    }

    static glm::ivec4 Pixel(const ImageData& image, int x, int y) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {-1, -1, -1, -1};
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }
    static glm::ivec4 Pixel(const ImageData& image, glm::vec2 at) {
        return Pixel(image, static_cast<int>(at.x), static_cast<int>(at.y));
    }
    static bool Near(glm::ivec4 actual, glm::ivec4 expected, int tolerance = 6) {
        const glm::ivec3 d = glm::abs(glm::ivec3(actual) - glm::ivec3(expected));
        return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
    }
    static glm::ivec4 Bytes(glm::vec4 color) { return glm::ivec4(glm::round(color * 255.0f)); }

    Engine engine; // outlives the window and the renderer
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer; // goes first, while the context is still there
    GlBackend* gl = nullptr;
};

} // namespace tf::test
