/*
 * Builds each primitive of the mesh builder under plain, turned and mirrored transforms and
 * measures the result instead of comparing vertex lists. A table pairs each primitive with its
 * exact volume and a relative tolerance, and the shape checks decide whether it is closed, outward
 * and a single piece. Further tests cover colour conversion, emptying on Take and degenerate
 * input. The last ones check mirrored parts and the convexity test for outlines.
 */
#include "art/MeshBuilder.h"

#include "MeshChecks.h"
#include "art/PartDef.h"

#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>

namespace Pellam {
namespace {

using test::NormalsMatchWinding;
using test::OpenEdges;
using test::PieceVolumes;

// The tolerance is a fraction of the volume, not an absolute amount: 0.03 on a volume of 2 allows
// an error of 0.06.
struct PrimitiveCase {
    std::string name;
    std::function<void(MeshBuilder&, const glm::mat4&)> add;
    double volume;    ///< of the exact solid
    double tolerance; ///< low-poly facets lose some
};

const glm::vec2 kTriangle[] = {{0, 0}, {0.4f, 0}, {0, 0.3f}};
const glm::vec2 kTriangleClockwise[] = {{0, 0}, {0, 0.3f}, {0.4f, 0}};
constexpr float kPi = glm::pi<float>();

std::vector<PrimitiveCase> Primitives() {
    // The lambdas capture this by copy, because they are called after the function has returned.
    const Rgba c{1, 0, 0, 1};
    return {
        {"box",
         [=](MeshBuilder& m, const glm::mat4& xf) {
             // The expected volume takes these as full edge lengths, not half extents: 0.1 * 0.2 *
             // 0.3 = 0.006.
             m.AddBox(xf, {0.1f, 0.2f, 0.3f}, c);
         },
         0.006, 1e-6},
        {"prism", [=](MeshBuilder& m, const glm::mat4& xf) { m.AddPrism(xf, kTriangle, 0.5f, c); }, 0.03,
         1e-6},
        {"prism clockwise",
         [=](MeshBuilder& m, const glm::mat4& xf) { m.AddPrism(xf, kTriangleClockwise, 0.5f, c); }, 0.03,
         1e-6},
        {"cylinder",
         [=](MeshBuilder& m, const glm::mat4& xf) {
             // The axis is diagonal, so its length is the square root of 2. A regular 16-gon
             // inscribed in a circle covers about 97.5% of it, which stays inside the 3%
             // tolerance.
             m.AddCylinder({0, 0, 0}, {0, 1, 1}, 0.2f, -1, 16, c, xf);
         },
         kPi * 0.04 * std::sqrt(2.0), 0.03},
        {"cone",
         [=](MeshBuilder& m, const glm::mat4& xf) {
             m.AddCone({1, 0, 0}, {0, 0, 0}, 0.3f, 16, c, xf);
         },
         kPi * 0.09 / 3, 0.03},
        {"capsule",
         [=](MeshBuilder& m, const glm::mat4& xf) {
             // The round ends lie beyond the two end points: a full cylinder of length 1 plus two
             // half spheres make up the expected volume.
             m.AddCapsule({0, 0, 0}, {0, 0, 1}, 0.1f, 16, c, xf);
         },
         kPi * 0.01 + 4.0 / 3 * kPi * 0.001, 0.06},
        {"sphere", [=](MeshBuilder& m, const glm::mat4& xf) { m.AddSphere(xf, 16, 8, c); }, 4.0 / 3 * kPi,
         0.1},
        {"torus", [=](MeshBuilder& m, const glm::mat4& xf) { m.AddTorus(xf, 1.0f, 0.2f, 24, 12, c); },
         2 * kPi * kPi * 0.04, 0.08},
    };
}

// Each primitive is closed, wound outward (its volume comes out positive and about right) and its
// normals follow the winding; the same holds under a mirroring transform.
TEST(MeshBuilder, PrimitivesAreClosedOutwardSolids) {
    const glm::mat4 turned =
        glm::rotate(glm::translate(glm::mat4(1.0f), {1, 2, 3}), 0.7f, glm::vec3(1, 1, 0));
    // Scaling z by -1 turns every triangle inside out unless the builder reverses its winding. The
    // volume keeps its size but would come out negative.
    const glm::mat4 mirrored = glm::scale(turned, {1, 1, -1});
    for (const PrimitiveCase& primitive : Primitives())
        for (const auto& [label, xf] : {std::pair{"plain", glm::mat4(1.0f)}, std::pair{"turned", turned},
                                        std::pair{"mirrored", mirrored}}) {
            SCOPED_TRACE(primitive.name + " " + label);
            MeshBuilder builder;
            primitive.add(builder, xf);
            const tf::Mesh mesh = builder.Take();
            ASSERT_GT(mesh.TriangleCount(), 0u);
            EXPECT_TRUE(mesh.IsValid());
            EXPECT_EQ(OpenEdges(mesh), 0);
            EXPECT_TRUE(NormalsMatchWinding(mesh));
            const std::vector<double> volumes = PieceVolumes(mesh);
            // Stops here on a wrong count, since the next line reads the first entry. More than
            // one piece would mean that parts of the primitive share no welded corner.
            ASSERT_EQ(volumes.size(), 1u);
            // For the box this allows 0.006 * 1e-6 + 1e-9 = 7e-9.
            EXPECT_NEAR(volumes[0], primitive.volume, primitive.volume * primitive.tolerance + 1e-9);
        }
}

TEST(MeshBuilder, KeepsOneColourPerPrimitiveAndEmptiesOnTake) {
    MeshBuilder builder;
    builder.AddBox(glm::mat4(1.0f), glm::vec3(1), {1, 0, 0, 1});
    builder.AddBox(glm::mat4(1.0f), glm::vec3(1), {0, 0.5f, 1, 1});
    const tf::Mesh mesh = builder.Take();
    EXPECT_TRUE(builder.Empty());
    // A box has 6 faces of 2 triangles, so 36 corners; two boxes give 72 colours only when no
    // corner is shared.
    ASSERT_EQ(mesh.colors.size(), 72u);
    EXPECT_EQ(mesh.colors.front(), glm::u8vec4(255, 0, 0, 255));
    // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(mesh.colors.back(), glm::u8vec4(0, 128, 255, 255));
}

// With equal end points there is no axis direction to build around, so the builder must stay
// empty.
TEST(MeshBuilder, ZeroLengthRoundSolidsAddNothing) {
    MeshBuilder builder;
    builder.AddCylinder({1, 1, 1}, {1, 1, 1}, 0.2f, -1, 8, {1, 1, 1, 1});
    builder.AddCapsule({0, 0, 0}, {0, 0, 0}, 0.2f, 8, {1, 1, 1, 1});
    EXPECT_TRUE(builder.Empty());
}

TEST(PartDef, MirroredPartsAppearOnBothSidesStillOutward) {
    PartDef part;
    part.shape = PartShape::Prism;
    part.points = {{0, 0}, {0.5f, 0}, {0.5f, 0.2f}};
    part.z = 0.3f;
    part.depth = 0.1f;
    part.mirror = true;
    MeshBuilder builder;
    AddPart(builder, part, {0.1f, 0, 0});
    const tf::Mesh mesh = builder.Take();
    // The prism is centred on its z: 0.3 + 0.1 / 2 = 0.35 is the outer face, and the mirrored copy
    // reaches -0.35.
    EXPECT_NEAR(mesh.BoundsMin().z, -0.35f, 1e-5f);
    EXPECT_NEAR(mesh.BoundsMax().z, 0.35f, 1e-5f);
    EXPECT_NEAR(mesh.BoundsMin().x, -0.1f, 1e-5f) << "the origin is subtracted";
    // Mirroring would turn the copy inward, so its volume is checked as well as the original's.
    for (double v : PieceVolumes(mesh))
        EXPECT_GT(v, 0);
}

TEST(PartDef, ConvexOutlines) {
    EXPECT_TRUE(IsConvex({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(IsConvex({{0, 0}, {0, 1}, {1, 1}, {1, 0}})) << "either winding";
    EXPECT_TRUE(IsConvex({{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}})) << "collinear corners are allowed";
    EXPECT_FALSE(IsConvex({{0, 0}, {1, 0}, {0.2f, 0.2f}, {0, 1}}));
    EXPECT_FALSE(IsConvex({{0, 0}, {1, 1}, {1, 0}, {0, 1}})) << "self-crossing";
    EXPECT_FALSE(IsConvex({{0, 0}, {1, 0}, {2, 0}})) << "no area";
    EXPECT_FALSE(IsConvex({{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}}))
        << "a pentagram turns the same way at every corner but twice around";
    // Two points enclose nothing, so they are rejected like the collinear outline above.
    EXPECT_FALSE(IsConvex({{0, 0}, {1, 0}}));
}

} // namespace
} // namespace Pellam
