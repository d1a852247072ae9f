/*
 * Checks the generated scenery for the real themes: plants must be closed, correctly wound,
 * sensibly sized and repeatable, and the sky must blend exactly between the theme's two colours.
 * Meshes and images are inspected directly, without a renderer. The sky image and sky mesh are
 * built separately, so the test compares them with each other as well.
 */
#include "ArtTestSupport.h"
#include "MeshChecks.h"
#include "art/FoliageBuilder.h"
#include "art/SkyBuilder.h"

#include <gtest/gtest.h>
#include <string>

namespace Pellam {
namespace {

using test::ContentArt;

// Limits for the top of a plant above y = 0, in world units; both ends are exclusive.
struct Size {
    FoliageKind kind;
    const char* name;
    float minHeight, maxHeight;
};
constexpr Size kSizes[] = {{FoliageKind::Tree, "tree", 1.5f, 5.0f},
                           {FoliageKind::Bush, "bush", 0.3f, 1.6f},
                           {FoliageKind::Grass, "grass", 0.15f, 0.8f}};

TEST(Foliage, EveryThemeGrowsSolidPlantsOfTheirSizeOnTheGround) {
    for (const ThemeArt& theme : ContentArt().themes)
        for (const Size& size : kSizes)
            for (int variant = 0; variant < kFoliageVariants; ++variant) {
                SCOPED_TRACE("theme " + std::to_string(static_cast<int>(theme.name)) + " " + size.name + " " +
                             std::to_string(variant));
                const tf::Mesh mesh = BuildFoliageMesh(theme, size.kind, variant);
                ASSERT_GT(mesh.TriangleCount(), 0u);
                // No open edges means a closed surface, with no holes to see through from any
                // side.
                EXPECT_EQ(test::OpenEdges(mesh), 0);
                EXPECT_TRUE(test::NormalsMatchWinding(mesh));
                EXPECT_NEAR(mesh.BoundsMin().y, 0.0f, 0.2f) << "stands on the ground";
                EXPECT_GT(mesh.BoundsMax().y, size.minHeight);
                EXPECT_LT(mesh.BoundsMax().y, size.maxHeight);
                // The farthest reach to either side of x = 0, so an off-centre plant is caught
                // too; depth isn't limited here.
                EXPECT_LT(std::max(-mesh.BoundsMin().x, mesh.BoundsMax().x), 2.2f);
            }
}

TEST(Foliage, SameInputsSameMeshAndVariantsDiffer) {
    const ThemeArt& theme = ContentArt().Theme(THEME_NAME::FOREST);
    const tf::Mesh a = BuildFoliageMesh(theme, FoliageKind::Tree, 1);
    const tf::Mesh b = BuildFoliageMesh(theme, FoliageKind::Tree, 1 + kFoliageVariants);
    EXPECT_EQ(a.positions, b.positions) << "variants wrap and repeat exactly";
    EXPECT_NE(a.positions, BuildFoliageMesh(theme, FoliageKind::Tree, 2).positions);
    // Negative variants wrap as well: -1 must give the last variant. The plain C++ remainder of -1
    // would stay -1, so the builder's wrapping has to allow for that.
    EXPECT_EQ(BuildFoliageMesh(theme, FoliageKind::Bush, -1).positions,
              BuildFoliageMesh(theme, FoliageKind::Bush, kFoliageVariants - 1).positions);
}

TEST(Foliage, PlantsUseTheThemesColours) {
    const ThemeArt& theme = ContentArt().Theme(THEME_NAME::AUTUMN);
    const tf::Mesh tree = BuildFoliageMesh(theme, FoliageKind::Tree, 0);
    // Converts a 0 to 1 colour to bytes by rounding, so 0.2 becomes 51. The search is for an exact
    // match, so at least one vertex must carry the trunk colour unshaded.
    const glm::u8vec4 trunk(glm::round(theme.trunk * 255.0f));
    EXPECT_NE(std::find(tree.colors.begin(), tree.colors.end(), trunk), tree.colors.end());
}

// Reads four bytes per pixel, row by row, with no bounds check. In an image 4 wide, pixel (2, 32)
// starts at byte (32 * 4 + 2) * 4 = 520.
glm::u8vec4 PixelAt(const tf::ImageData& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

TEST(Sky, GradientRunsFromTheHorizonColourUpToTheTopColour) {
    for (const ThemeArt& theme : ContentArt().themes) {
        const tf::ImageData image = BuildSkyImage(theme, 4, 64);
        ASSERT_EQ(image.rgba.size(), 4u * 64u * 4u);
        // Row 0 is the horizon and the last row the top, so the image is stored from the bottom
        // up. The end rows must hit the theme's colours exactly.
        EXPECT_EQ(PixelAt(image, 0, 0), glm::u8vec4(glm::round(theme.skyBottom * 255.0f)));
        EXPECT_EQ(PixelAt(image, 3, 63), glm::u8vec4(glm::round(theme.skyTop * 255.0f)));
        EXPECT_EQ(PixelAt(image, 2, 32).a, 255);
        const tf::Mesh mesh = BuildSkyMesh(theme, {40, 20}, 4);
        EXPECT_TRUE(mesh.IsValid());
        // Four bands of two triangles each.
        EXPECT_EQ(mesh.TriangleCount(), 8u);
        EXPECT_EQ(mesh.colors.front(), PixelAt(image, 0, 0));
        EXPECT_EQ(mesh.colors.back(), PixelAt(image, 0, 63));
        // A size of 40 by 20 reaches x = 20, half the width, but y = 20, the full height.
        EXPECT_EQ(mesh.BoundsMax(), glm::vec3(20, 20, 0));
        // Facing the camera: the first triangle's normal points to -z.
        const glm::vec3 n = glm::cross(mesh.positions[mesh.indices[1]] - mesh.positions[mesh.indices[0]],
                                       mesh.positions[mesh.indices[2]] - mesh.positions[mesh.indices[0]]);
        EXPECT_LT(n.z, 0);
    }
    const ThemeArt& any = ContentArt().themes.front();
    // Two rows are the fewest that can hold both the horizon and the top colour.
    EXPECT_EQ(BuildSkyImage(any, 0, 0).height, 2) << "tiny sizes are clamped";
}

} // namespace
} // namespace Pellam
