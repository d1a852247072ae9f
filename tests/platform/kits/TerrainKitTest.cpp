/*
 * Builds small terrains from Bezier shapes and checks the colliders, mesh, foliage and error
 * report that come out of them. A Terrain puts a kit and a spline controller on one object; a test
 * first adds curves to the controller, then adds generators to the same object and calls Generate
 * on each. The kit holds what they share: its outline is the yardstick for the mesh area, and its
 * report collects content errors. The parameterised cases feed in shapes that cannot make ground
 * and look for the reason in that report and in the log.
 */
#include "kits/terrain/TerrainKit.h"

#include "KitTestWorld.h"
#include "engine/Log.h"
#include "kits/terrain/TerrainColliderGenerator.h"
#include "kits/terrain/TerrainFoliageGenerator.h"
#include "kits/terrain/TerrainMeshGenerator.h"
#include "kits/terrain/TerrainSplineController.h"
#include "physics/ShapeCheck.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

// With no handles and HandleType::None the sides stay straight, so expected heights and areas can
// be read off the corner coordinates.
std::vector<BezierPoint> Corners(std::initializer_list<glm::vec2> points) {
    std::vector<BezierPoint> out;
    for (glm::vec2 p : points)
        out.push_back({{p, 0}, HandleType::None, {}, {}});
    return out;
}

/// The terrain the way the level builder makes it: a controller without a default shape.
struct Terrain {
    // Members are initialised in this order: the object needs the world and both components need
    // the object, so reordering them would use a reference before it is bound.
    KitTestWorld& w;
    SceneObject& object = w.engine.CreateObject("Terrain");
    TerrainKit& kit = object.AddComponent<TerrainKit>();
    TerrainSplineController& splines = object.AddComponent<TerrainSplineController>(false);

    // The level name is set before any generator runs, because the logged errors quote it.
    explicit Terrain(KitTestWorld& world, const char* level = "Mode 1 level 1") : w(world) {
        kit.report.level = level;
    }
};

// Sums signed areas over the first mesh part's own index range, so a triangle wound clockwise
// lowers the total instead of passing unnoticed.
float MeshArea(const MeshData& mesh) {
    float area = 0;
    const MeshPart& front = mesh.parts.at(0);
    for (std::uint32_t i = front.firstIndex; i < front.firstIndex + front.indexCount; i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                        c = mesh.positions[mesh.indices[i + 2]];
        // Half the z of the cross product is the area seen along z: (0,0), (1,0), (0,1) gives 0.5,
        // and the same corners in the opposite order give -0.5.
        area += 0.5f * glm::cross(b - a, c - a).z;
    }
    return area;
}

TEST(TerrainKit, BuildsGroundCollidersMeshAndFoliageLikeTheLevelBuilder) {
    KitTestWorld w;
    Terrain t(w);
    // A hill with a Bezier top, a cave cut out of it, and a block turned upright into a post.
    const std::vector<BezierPoint> hill = {{{-20, -6, 0}, HandleType::None, {}, {}},
                                           {{20, -6, 0}, HandleType::None, {}, {}},
                                           {{20, 0, 0}, HandleType::None, {}, {}},
                                           {{0, 4, 0}, HandleType::Mirrored, {}, {-6, 0, 0}},
                                           {{-20, 0, 0}, HandleType::None, {}, {}}};
    t.splines.AddCurve({0, 0, 0}, BooleanOp::Add, hill, true);
    // The corners are relative to the curve's position, so the cave spans x = -3..3 and y =
    // -4..-2, wholly inside the hill.
    t.splines.AddCurve({0, -3, 0}, BooleanOp::Subtract, Corners({{-3, -1}, {3, -1}, {3, 1}, {-3, 1}}), true);
    SplineCurve& post =
        t.splines.AddCurve({30, 0, 0}, BooleanOp::Add, Corners({{-4, -1}, {4, -1}, {4, 1}, {-4, 1}}), true);
    // The quarter turn takes the corner (4, -1) to (1, 4), which lands at (31, 4) and makes 31 the
    // terrain's right end.
    post.transform().SetLocalEulerAngles({0, 0, 90}); // 2 m wide, from y = -4 to 4, at x = 30

    auto& colliders = t.object.AddComponent<TerrainColliderGenerator>();
    colliders.layer = kGroundLayer;
    colliders.Generate();
    ASSERT_EQ(colliders.Colliders().size(), 3u); // hill, cave, post
    for (Collider2D* c : colliders.Colliders()) {
        EXPECT_EQ(c->layer(), kGroundLayer);
        EXPECT_TRUE(c->HasFixtures());
        // Comparing with an empty string makes a failure print what CheckChain found; std::get
        // throws if the shape is not a chain.
        EXPECT_EQ(CheckChain(std::get<ChainShape2D>(c->def().shape).points, true), "");
    }
    const auto top = w.world.Raycast({0, 10}, {0, -1}, 20);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 4.0f, 0.03f);
    // The ray reaches down to y = -8, past the hill's bottom at -6, so the nearest hit has to be
    // the cave floor.
    const auto cave = w.world.Raycast({0, -3}, {0, -1}, 5); // from inside the cave, its floor
    ASSERT_TRUE(cave);
    EXPECT_NEAR(cave->point.y, -4.0f, 0.01f);
    const auto post_top = w.world.Raycast({30, 10}, {0, -1}, 20);
    ASSERT_TRUE(post_top);
    EXPECT_NEAR(post_top->point.y, 4.0f, 0.01f); // the rotated shape stands 4 m above the origin line

    auto& mesh = t.object.AddComponent<TerrainMeshGenerator>();
    int completions = 0;
    // Subscribed before Generate, since the event has already fired by the time that call returns.
    mesh.OnMeshGenerated.Add([&] { ++completions; });
    mesh.Generate(false);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(mesh.generated());
    ASSERT_EQ(mesh.mesh().parts.size(), 2u);
    float outline = 0;
    // Signed areas let the cave's ring take its 6 * 2 = 12 square metres off the hill's, which the
    // mesh matches only if it leaves the cave open.
    for (const Polygon2D& ring : t.kit.Outline())
        outline += SignedArea(ring);
    EXPECT_NEAR(MeshArea(mesh.mesh()), outline, 0.05f);
    for (glm::vec3 n : mesh.mesh().normals)
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

    auto& foliage = t.object.AddComponent<TerrainFoliageGenerator>();
    foliage.sets.resize(3); // the last slot stays empty
    FoliageSet stored;
    stored.positions = {{-10, 2, 1}, {0, 4, 1}, {10, 2, 1}, {28, 4, 1}};
    stored.density.keys = {{0, 1}, {1, 1}};
    stored.end = 80; // the terrain spans x = -20..31: the set ends at 20.8, before the last position
    foliage.sets[0] = stored;
    // This set has no stored positions, so its plants come from the spacing instead.
    FoliageSet spread;
    spread.settings.spacing = 1.0f;
    spread.density.keys = {{0, 1}, {1, 1}};
    foliage.sets[1] = spread;
    // Passing true replaces the earlier plants and false adds to them, as the doubled count and
    // the later drop to 3 show.
    foliage.Generate(true);
    const auto& plants = foliage.instances();
    // The end is a percentage of the 51 m span: -20 + 0.8 * 51 = 20.8, so the plants at x = -10, 0
    // and 10 stay and the one at 28 goes.
    EXPECT_EQ(
        std::count_if(plants.begin(), plants.end(), [](const FoliageInstance& p) { return p.set == 0; }), 3);
    const auto spreadCount =
        std::count_if(plants.begin(), plants.end(), [](const FoliageInstance& p) { return p.set == 1; });
    EXPECT_GT(spreadCount, 35); // about one per metre along the hill's top
    EXPECT_LT(spreadCount, 60);
    foliage.Generate(false);
    EXPECT_EQ(foliage.instances().size(), 2 * (3 + static_cast<std::size_t>(spreadCount)));
    // A flat density of 0 silences the spread set, which leaves the three stored plants.
    foliage.sets[1]->density.keys = {{0, 0}, {1, 0}};
    foliage.Generate(true);
    EXPECT_EQ(foliage.instances().size(), 3u);
    EXPECT_TRUE(t.kit.report.ok());
}

TEST(TerrainKit, FacetedEdgesWhenSmoothingIsIgnored) {
    KitTestWorld w;
    Terrain t(w);
    // The handles that face each other point up and the outer two are zero, so one side is curved
    // and the closing side is straight.
    std::vector<BezierPoint> dome = {{{-10, 0, 0}, HandleType::Broken, {}, {0, 6, 0}},
                                     {{10, 0, 0}, HandleType::Broken, {0, 6, 0}, {}}};
    t.splines.AddCurve({0, 0, 0}, BooleanOp::Add, dome, true);
    auto& mesh = t.object.AddComponent<TerrainMeshGenerator>();
    // Counts normals that differ by at least 1e-4 from those already seen. The mesh is captured by
    // reference, so each call reads the latest build.
    auto distinctNormals = [&] {
        std::vector<glm::vec3> seen;
        for (glm::vec3 n : mesh.mesh().normals)
            if (std::none_of(seen.begin(), seen.end(),
                             [&](glm::vec3 s) { return glm::distance(s, n) < 1e-4f; }))
                seen.push_back(n);
        return seen.size();
    };
    mesh.Generate(false);
    // Taken before the second Generate, which replaces the normals being counted.
    const std::size_t smooth = distinctNormals();
    mesh.Generate(true);
    EXPECT_LT(distinctNormals(), smooth) << "every edge keeps its own normal";
}

// The name shows up in failure messages; the test's own name is made from the case's index.
struct ContentCase {
    const char* name;
    std::vector<std::pair<BooleanOp, std::vector<BezierPoint>>> shapes;
    const char* reason;
};

class TerrainContentErrors : public ::testing::TestWithParam<ContentCase> {};

TEST_P(TerrainContentErrors, AreReportedWithTheLevelAndTheReason) {
    KitTestWorld w;
    Terrain t(w, "Mode 2 level 7");
    for (const auto& [op, points] : GetParam().shapes)
        t.splines.AddCurve({0, 0, 0}, op, points, true);
    // The capture has to exist before Generate, or the error line would be logged unseen.
    LogCapture log;
    auto& colliders = t.object.AddComponent<TerrainColliderGenerator>();
    colliders.Generate();
    // An ASSERT, because front() on an empty error list below would be undefined behaviour.
    ASSERT_FALSE(t.kit.report.ok()) << GetParam().name;
    EXPECT_NE(t.kit.report.errors.front().find(GetParam().reason), std::string::npos)
        << t.kit.report.errors.front();
    EXPECT_TRUE(log.Contains("[TerrainKit] level \"Mode 2 level 7\": ")) << GetParam().name;
    t.object.AddComponent<TerrainMeshGenerator>().Generate(false); // still builds what it can, no crash
    w.Steps(2);
}

// Test names may not contain spaces, so the generator at the end yields Case0, Case1 and so on.
// The last case cuts a triangle with corners from 0 to 5 by a square from -1 to 9, which leaves
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TerrainContentErrors,
    ::testing::Values(
        ContentCase{"one point", {{BooleanOp::Add, Corners({{0, 0}})}}, "shape 0 has 1 control points"},
        ContentCase{
            "collinear", {{BooleanOp::Add, Corners({{0, 0}, {5, 0}, {10, 0}})}}, "shape 0 has no area"},
        ContentCase{"only a cut",
                    {{BooleanOp::Subtract, Corners({{0, 0}, {5, 0}, {5, 5}})}},
                    "the shapes leave no ground"},
        ContentCase{"cut away entirely",
                    {{BooleanOp::Add, Corners({{0, 0}, {5, 0}, {5, 5}})},
                     {BooleanOp::Subtract, Corners({{-1, -1}, {9, -1}, {9, 9}, {-1, 9}})}},
                    "the shapes leave no ground"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace tf::test
