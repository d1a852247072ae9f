/*
 * Builds the scenery meshes for the themes in the game's content and checks them by their bounds,
 * vertex positions, colours and triangle counts, with no stored reference meshes. The ground tests
 * share one ditch outline, so numbers such as 15, 25 and -4 in their expectations come from that
 * polygon. Loops over the themes put the theme's number in the trace, so a failure tells which
 * theme broke the rule. The backdrop, dressing and canyon builders get fixed seeds, which keeps
 * their shapes the same from run to run.
 */
#include "ArtTestSupport.h"
#include "art/BackdropBuilder.h"
#include "art/GroundBuilder.h"
#include "art/PropBuilder.h"
#include "art/SkyBuilder.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

/// Ground from x 0 to 40 with its surface at y 0 and a ditch 4 m deep from x 15 to 25.
std::vector<tf::Polygon2D> Ditch() {
    // One ring, counter-clockwise from the bottom-left corner. The ditch walls are vertical, so x
    // 15 and x 25 each have two outline heights, 0 and -4, and 6 m of ground are left below the
    // ditch floor.
    return {{{0, -10}, {40, -10}, {40, 0}, {25, 0}, {25, -4}, {15, -4}, {15, 0}, {0, 0}}};
}

TEST(Backdrop, ThreeLayersFarToNearCoverTheSpanAndStayDeterministic) {
    const BackdropSpan span{-50, 350, 2, -40};
    for (const ThemeArt& theme : ContentArt().themes) {
        SCOPED_TRACE(static_cast<int>(theme.name));
        const auto layers = BackdropLayersOf(theme);
        // Starts at the second layer because each one is compared with the layer before it. The
        // comparisons are strict, so two layers may not share a depth or a haze.
        for (std::size_t i = 1; i < layers.size(); ++i) {
            EXPECT_LT(layers[i].depth, layers[i - 1].depth) << "far to near";
            EXPECT_LT(layers[i].haze, layers[i - 1].haze) << "nearer layers are less hazy";
        }
        for (const BackdropLayer& layer : layers) {
            const tf::Mesh mesh = BuildBackdropLayer(theme, layer, span, 3);
            ASSERT_TRUE(mesh.IsValid());
            // One unit of slack at each end: the mesh may stop just short of the span or run past
            // it, but may not leave a wider gap.
            EXPECT_LE(mesh.BoundsMin().x, span.fromX + 1.0f);
            EXPECT_GE(mesh.BoundsMax().x, span.toX - 1.0f);
            EXPECT_FLOAT_EQ(mesh.BoundsMin().y, span.floorY);
            // The highest point has to lie between 0.3 and 2.5 layer heights above the base: for a
            // layer 20 high, between 6 and 50.
            EXPECT_GT(mesh.BoundsMax().y, span.baseY + 0.3f * layer.height) << "a skyline above the baseline";
            EXPECT_LT(mesh.BoundsMax().y, span.baseY + 2.5f * layer.height);
            EXPECT_EQ(mesh.BoundsMax().z, 0.0f);
            const tf::Mesh again = BuildBackdropLayer(theme, layer, span, 3);
            EXPECT_EQ(again.positions, mesh.positions);
            EXPECT_NE(BuildBackdropLayer(theme, layer, span, 4).positions, mesh.positions)
                << "the seed matters";
        }
        const tf::Mesh clouds = BuildClouds(theme, span, 70, 130, 3);
        ASSERT_TRUE(clouds.IsValid());
        EXPECT_GE(clouds.BoundsMin().y, span.baseY + 70 - 1e-3f) << "flat-bottomed, above the low mark";
        const Rgba sky = SkyColourAt(theme, 0.7f);
        const tf::Mesh sun = BuildSun(theme, 10, sky);
        ASSERT_TRUE(sun.IsValid());
        for (const glm::u8vec4& c : sun.colors)
            EXPECT_EQ(c.a, 255) << "opaque: no blending";
        // Takes the last vertex as part of the rim, so the builder has to add the rim last. The
        // sky's alpha is replaced by 1, and channels are rounded to bytes, not cut off.
        EXPECT_EQ(sun.colors.back(), glm::u8vec4(glm::round(glm::vec4(glm::vec3(sky), 1) * 255.0f)))
            << "the halo's rim is the sky behind it";
    }
}

TEST(Ground, SurfaceAndInsideFollowTheOutline) {
    const auto rings = Ditch();
    // At x 15, on the ditch wall, the upper height 0 must win over -4. Positions beyond either end
    // of the ground, -1 and 41, have no surface at all.
    struct Case {
        float x;
        std::optional<float> surface;
    } cases[] = {{5, 0.0f}, {20, -4.0f}, {15.0f, 0.0f}, {-1, std::nullopt}, {41, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const auto surface = SurfaceAt(rings, c.x);
        // Has to be an assert: once both sides agree on having a value, the expected one can be
        // dereferenced below.
        ASSERT_EQ(surface.has_value(), c.surface.has_value());
        if (surface) {
            EXPECT_NEAR(*surface, *c.surface, 1e-5f);
        }
    }
    EXPECT_TRUE(InsideGround(rings, {5, -1}));
    EXPECT_FALSE(InsideGround(rings, {20, -2})) << "the ditch is air";
    EXPECT_TRUE(InsideGround(rings, {20, -6})) << "under its floor is ground";
    EXPECT_FALSE(InsideGround(rings, {5, 1}));
}

TEST(Ground, TintDarkensWithDepthAndGreensTheTop) {
    const ThemeArt& theme = ContentArt().Theme(THEME_NAME::FOREST);
    tf::MeshData mesh;
    mesh.positions = {{5, 0, 0}, {5, -9, 0}, {5, 0, 3}};
    // Alpha goes in as a marker, 0 for the side and 1 for the top. The first and third vertices
    // share x and y, so depth alone cannot explain their different tints.
    mesh.colors = {{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}}; // front face twice, a top strip vertex
    TintGround(theme, Ditch(), mesh);
    EXPECT_NEAR(mesh.colors[0].g, theme.groundSide.g, 1e-4f) << "the surface row in the earth colour";
    EXPECT_LT(mesh.colors[1].g, mesh.colors[0].g * 0.8f) << "darker deep down";
    EXPECT_NEAR(mesh.colors[2].g, theme.groundTop.g, 1e-4f) << "the ridden top in the surface colour";
}

TEST(Ground, DressingSitsInFrontAlongTheTopAndTheCanyonHasAFloor) {
    const auto rings = Ditch();
    for (const ThemeArt& theme : ContentArt().themes) {
        SCOPED_TRACE(static_cast<int>(theme.name));
        const tf::Mesh dressing = BuildGroundDressing(theme, rings, 5);
        ASSERT_TRUE(dressing.IsValid());
        EXPECT_LT(dressing.BoundsMax().z, 0.0f) << "in front of the front face";
        EXPECT_LE(dressing.BoundsMax().y, 1e-4f) << "nothing sticks out above the surface";
        // The forbidden box is 0.01 smaller than the ditch on its sides and floor, so vertices
        // lying on the walls or the floor pass, while one at (16, -2) fails.
        for (const glm::vec3& p : dressing.positions)
            EXPECT_FALSE(p.x > 15.01f && p.x < 24.99f && p.y > -3.99f)
                << "nothing hangs in the ditch: " << p.x << ", " << p.y;

        const tf::Mesh canyon = BuildCanyon(theme, rings, 15, 25, 3, 5);
        ASSERT_TRUE(canyon.IsValid());
        EXPECT_GT(canyon.TriangleCount(), 10u);
        EXPECT_LT(canyon.BoundsMax().y, 0.0f) << "the far wall stays under the banks";
        EXPECT_LT(canyon.BoundsMin().y, -4.0f) << "and reaches under the floor";
        // From x 2 to 8 the ground is flat, so the result is an empty mesh and not an error.
        EXPECT_EQ(BuildCanyon(theme, rings, 2, 8, 3, 5).TriangleCount(), 0u) << "no ditch, no canyon";
    }
}

TEST(Props, EveryThemeHasEveryPropStandingOnTheGround) {
    for (const ThemeArt& theme : ContentArt().themes)
        for (const PropKind kind : {PropKind::Rock, PropKind::Sign, PropKind::Fence, PropKind::Boulder})
            for (int variant = 0; variant < 3; ++variant) {
                // Packs the three loop values into one number: theme 2, kind 3, variant 1 reads
                // 231.
                SCOPED_TRACE(static_cast<int>(theme.name) * 100 + static_cast<int>(kind) * 10 + variant);
                MeshBuilder builder;
                // The identity matrix leaves the prop in its own space, where y 0 is the ground,
                // so the bounds below can be read as heights and widths.
                AddProp(builder, theme, kind, variant, glm::mat4(1.0f));
                const tf::Mesh mesh = builder.Take();
                ASSERT_TRUE(mesh.IsValid());
                EXPECT_GT(mesh.TriangleCount(), 10u);
                EXPECT_GE(mesh.BoundsMin().y, -0.4f) << "on the ground, at most a little sunk";
                EXPECT_LT(mesh.BoundsMax().y, 2.2f);
                EXPECT_LT(mesh.BoundsMax().x - mesh.BoundsMin().x, 2.5f) << "about the size the level placed";
            }
}

} // namespace
} // namespace Pellam::test
