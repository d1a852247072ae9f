/*
 * Samples each theme's sky mesh at 513 heights, blends the vertex colours between band edges and
 * compares red, green and blue with the gradient from SkyColourAt. One step of 255 is the allowed
 * difference, and the triangle limit keeps the bands few.
 */
#include "race/templates/RaceLook.h"

#include "art/ArtTestSupport.h"
#include "art/SkyBuilder.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

TEST(RaceLook, SkyFollowsTheGradientWithinOneColourStepInAFewBroadBands) {
    const ArtLibrary& art = test::ContentArt();
    const std::pair<const char*, THEME_NAME> skies[] = {{"Sky/AUTUMN", THEME_NAME::AUTUMN},
                                                        {"Sky/BEACH", THEME_NAME::BEACH},
                                                        {"Sky/FOREST", THEME_NAME::FOREST},
                                                        {"Sky/GEM", THEME_NAME::GEM},
                                                        {"Sky/WINTER", THEME_NAME::WINTER}};
    for (const auto& [name, themeName] : skies) {
        const auto mesh = SkyMesh(art, name);
        ASSERT_TRUE(mesh->IsValid());
        // Broad bands: every band edge cuts the screen tiles a software rasteriser works in.
        EXPECT_LE(mesh->TriangleCount(), 32u) << name;
        const ThemeArt& theme = art.Theme(themeName);
        const float bottom = mesh->BoundsMin().y, height = mesh->BoundsMax().y - bottom;
        // Rows of the band (left and right corner at each height) from the bottom up.
        for (int step = 0; step <= 512; ++step) {
            const float y = bottom + height * static_cast<float>(step) / 512.0f;
            // Index of the left vertex on the band's lower edge; row + 2 is the left one on its
            // upper edge. The scan relies on rows rising in height and stops at the first upper
            // edge that reaches y, so a height exactly on an edge counts to the band below.
            std::size_t row = 0;
            while (row + 3 < mesh->positions.size() && mesh->positions[row + 2].y < y)
                row += 2;
            const float y0 = mesh->positions[row].y, y1 = mesh->positions[row + 2].y;
            const glm::vec4 shown = glm::mix(glm::vec4(mesh->colors[row]), glm::vec4(mesh->colors[row + 2]),
                                             (y - y0) / (y1 - y0));
            // The gradient takes height as a fraction from 0 to 1; the factor 255 brings its
            // result to the scale of the mesh colours.
            const glm::vec4 wanted = SkyColourAt(theme, (y - bottom) / height) * 255.0f;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(shown[c], wanted[c], 1.0f) << name << " at " << step << "/512, channel " << c;
        }
    }
}

} // namespace
} // namespace Pellam
