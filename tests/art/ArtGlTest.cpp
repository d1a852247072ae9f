// Renders every bike with the real GL renderer (under a private Xvfb when DISPLAY is unset) and
// checks the pictures; they are also written to art-preview/ in the build folder for looking at.
#include "ArtTestSupport.h"
#include "GlWindow.h"
#include "art/BikeModel.h"
#include "engine/Engine.h"
#include "render/GlBackend.h"
#include "render/ImageFile.h"
#include "render/Renderer.h"
#include "render/Thumbnail.h"
#include "render/Window.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

class ArtGl : public ::testing::Test {
protected:
    void SetUp() override {
        tf::test::OpenGlWindow(engine, tf::test::HiddenWindow(), gl);
        renderer = gl.renderer.get();
    }

    tf::Engine engine;
    tf::test::GlWindow gl;
    tf::Renderer* renderer = nullptr;
};

constexpr Rgba kMagenta{1, 0, 1, 1};

/// Lit magenta keeps red and blue together, far above green.
bool LooksMagenta(const std::uint8_t* p) {
    return p[3] == 255 && p[0] > 60 && p[2] > 60 && std::abs(p[0] - p[2]) < 40 && p[1] * 3 < p[0];
}

TEST_F(ArtGl, EveryBikeRendersWholeInItsPaintAndLooksItsOwn) {
    const std::filesystem::path out = TRAILFLIP_ART_PREVIEW_DIR;
    std::filesystem::create_directories(out);
    std::vector<std::vector<bool>> masks;
    for (const BikeArt& bike : test::ContentArt().bikes) {
        SCOPED_TRACE("bike " + std::to_string(bike.ID));
        tf::SceneObject& root = engine.CreateObject("Bike");
        BuildBikeModel(root, test::ContentArt(), {bike.ID, 1, 1, 1, kMagenta});
        tf::ThumbnailDef def;
        def.size = {200, 140};
        def.viewDirection = {0, 0, 1}; // straight from the side, as the race camera sees it
        const auto image = tf::RenderThumbnail(*renderer, root, def);
        root.SetActive(false);
        engine.Destroy(root);
        engine.Frame(1.0f / 60.0f);
        ASSERT_TRUE(image.has_value());
        tf::WritePng((out / ("gl-bike-" + std::to_string(bike.ID) + ".png")).string(), *image);

        int opaque = 0, paint = 0;
        std::vector<bool> mask;
        for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
            mask.push_back(image->rgba[i + 3] > 128);
            opaque += mask.back();
            paint += LooksMagenta(&image->rgba[i]);
        }
        const int pixels = image->width * image->height;
        EXPECT_EQ(image->rgba[3], 0) << "the background stays clear";
        EXPECT_GT(opaque, pixels / 16) << "the bike is drawn (framed by its bounding sphere)";
        EXPECT_GT(paint, pixels / 200) << "the body colour shows";
        masks.push_back(std::move(mask));
    }
    for (std::size_t a = 0; a < masks.size(); ++a)
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0;
            for (std::size_t i = 0; i < masks[a].size(); ++i)
                differ += masks[a][i] != masks[b][i];
            EXPECT_GT(differ, static_cast<int>(masks[a].size()) / 40)
                << "bikes " << a + 1 << " and " << b + 1;
        }
}

} // namespace
} // namespace Pellam
