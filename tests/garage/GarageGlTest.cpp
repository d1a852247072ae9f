// The garage with the real GL renderer (under a private Xvfb when DISPLAY is unset): the showroom
// view and the list thumbnails show the bike; the pictures go to garage-preview/ in the build folder.
#include "GarageHarness.h"
#include "GlWindow.h"
#include "garage/Thumbnails.h"
#include "render/Camera.h"
#include "render/GlBackend.h"
#include "render/ImageFile.h"
#include "render/Window.h"
#include "ui/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// Draws thumbnails and the showroom through a real OpenGL renderer and judges the pixels. The
// fixture opens a hidden window and moves its renderer into the harness, which starts with neither
// a null renderer nor a scene, so each test decides what to build. The checks count covered pixels
// instead of comparing with stored pictures, and both tests also write PNG files to look at.
class GarageGl : public ::testing::Test {
protected:
    void SetUp() override {
        tf::test::OpenGlWindow(h.engine, tf::test::HiddenWindow(), gl);
        ASSERT_TRUE(gl.ok());
        h.renderer = std::move(gl.renderer);
        std::filesystem::create_directories(out);
    }
    // Members are destroyed in reverse order, so gl would go before h and the renderer in it.
    // Releasing the renderer here lets it go while the window still exists.
    void TearDown() override { h.renderer.reset(); }

    GarageHarness h{false, false};
    tf::test::GlWindow gl; // the window; the harness holds the renderer
    const std::filesystem::path out = TRAILFLIP_GARAGE_PREVIEW_DIR;
};

int Opaque(const tf::ImageData& image) {
    // Alpha is every fourth byte, starting at index 3; faint edge pixels of 128 or less do not
    // count.
    int count = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        count += image.rgba[i] > 128;
    return count;
}

TEST_F(GarageGl, ThumbnailsShowTheModelOnAClearBackground) {
    // The byte count is shared by all Thumbnails objects, so the test compares differences, not
    // absolute values.
    const std::size_t before = Thumbnails::LiveBytes();
    auto thumbs = std::make_unique<Thumbnails>(h.engine);
    const auto bike = thumbs->Bike(*h.data->GetCar(2, 0));
    const auto rider = thumbs->Item(*h.data->GetChar(3));
    const auto wheel = thumbs->Item(*h.data->GetWheel(2));
    h.Step(1);
    std::size_t pixels = 0;
    for (const auto& sprite : {bike, rider, wheel}) {
        EXPECT_TRUE(sprite->texture->releaseAfterUpload) << "drawn from the GPU copy alone";
        pixels += sprite->texture->rgba.size();
    }
    EXPECT_EQ(Thumbnails::LiveBytes() - before, pixels) << "the memory budget counts every picture";
    const ThumbKind kinds[] = {ThumbKind::Bike, ThumbKind::Rider, ThumbKind::Wheel};
    int k = 0;
    for (const auto& sprite : {bike, rider, wheel}) {
        // The kinds are listed in the same order as the sprites; the two lists must change
        // together.
        const ThumbKind kind = kinds[k++];
        // A placeholder would mean that nothing was drawn, and the pixel checks after it would say
        // nothing about the model.
        ASSERT_NE(sprite, Thumbnails::Placeholder(kind));
        EXPECT_EQ(sprite->size(), glm::vec2(Thumbnails::Look(kind).size));
        const tf::ImageData& image = *sprite->texture;
        std::string file = sprite->name;
        // A slash in the sprite's name would be taken for a folder in the output path.
        std::replace(file.begin(), file.end(), '/', '-');
        std::replace(file.begin(), file.end(), ' ', '-');
        tf::WritePng((out / (file + ".png")).string(), image);
        EXPECT_EQ(image.rgba[3], 0) << sprite->name << ": the corner stays clear";
        // For a bike picture of 512 by 320 this asks for more than 13,653 opaque pixels.
        EXPECT_GT(Opaque(image), image.width * image.height / 12) << sprite->name;
    }
    EXPECT_EQ(thumbs->Bike(*h.data->GetCar(2, 0)), bike) << "cached by ID";
    thumbs.reset();
    // The sprites are still held by the locals above, so the count must drop with the Thumbnails
    // object, not with the last sprite.
    EXPECT_EQ(Thumbnails::LiveBytes(), before);
}

TEST_F(GarageGl, TheShowroomCameraFramesTheBikeOnItsStand) {
    h.Build();
    h.StepSeconds(0.5f);
    tf::Camera* camera = h.engine.Find("Garage Camera")->GetComponent<tf::Camera>();
    const auto image = h.renderer->RenderToImage(*camera, {480, 270});
    ASSERT_TRUE(image.has_value());
    tf::WritePng((out / "showroom.png").string(), *image);
    // The bike fills the middle; the background colour shows in the top corners.
    auto at = [&](int x, int y) {
        return &image->rgba[static_cast<std::size_t>((y * image->width + x) * 4)];
    };
    // The camera's colour runs from 0 to 1 and the image bytes from 0 to 255; the small tolerance
    // below takes up rounding.
    const glm::vec4 sky = camera->backgroundColor * 255.0f;
    auto isBackground = [&](const std::uint8_t* p) {
        return std::abs(p[0] - sky.r) < 3 && std::abs(p[1] - sky.g) < 3 && std::abs(p[2] - sky.b) < 3;
    };
    EXPECT_TRUE(isBackground(at(4, image->height - 4)));
    int covered = 0;
    for (int y = image->height / 3; y < image->height * 2 / 3; ++y)
        for (int x = image->width / 3; x < image->width * 2 / 3; ++x)
            covered += !isBackground(at(x, y));
    // The centre third each way is 160 by 90, or 14,400 pixels, so more than 7,200 of them must
    // differ from the background.
    EXPECT_GT(covered, image->width * image->height / 9 / 2) << "bike and rider cover the centre";
}

} // namespace
} // namespace Pellam::test
