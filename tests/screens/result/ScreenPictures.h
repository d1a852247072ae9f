#pragma once
// The screen harness drawn by the real GL renderer in a hidden window (a private Xvfb when DISPLAY
// is unset): pictures of the next frame, also written as PNG files for looking at.

#include "ScreenHarness.h"
#include "support/ShotWorld.h"

#include <filesystem>
#include <string>

namespace Pellam::test {

class ScreenPictures : public ScreenHarness {
protected:
    /// Opens the window; call from SetUp (a fatal failure when no window opens).
    void OpenWindow(int width, int height) { shots.Open(engine, ui, width, height); }
    void TearDown() override { shots.Close(); }

    /// The next frame as shown, also written to `dir`/<name>.png.
    tf::ImageData Picture(const std::filesystem::path& dir, const std::string& name) {
        return shots.Picture(dir, name);
    }
    static float Share(const tf::ImageData& image, glm::vec3 colour, float tolerance) {
        return ShotWindow::Share(image, colour, tolerance);
    }

    ShotWindow shots;
};

} // namespace Pellam::test
