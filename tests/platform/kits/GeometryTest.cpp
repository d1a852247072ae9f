/*
 * Checks the outline pipeline on small shapes with known answers: curves are sampled to points,
 * rings are cleaned and combined, and the result is cut into triangles. Signed area ties the steps
 * together, since counter-clockwise rings count as positive and holes as negative, so the sum over
 * the rings must equal the sum over the triangles. Rings meant for physics also go through
 * CheckChain, which judges them apart from the code that made them.
 */
#include "kits/geometry/BezierSpline.h"
#include "kits/geometry/ShapeCombiner.h"
#include "kits/geometry/Triangulator.h"
#include "physics/ShapeCheck.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <numbers>

namespace tf::test {
namespace {

// Counter-clockwise as long as x0 < x1 and y0 < y1; tests that need the other winding pass it
// through Reversed.
Polygon2D Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Polygon2D Reversed(Polygon2D ring) {
    std::reverse(ring.begin(), ring.end());
    return ring;
}

float TriangleArea(const Triangles2D& t) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const glm::vec2 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]],
                        c = t.vertices[t.indices[i + 2]];
        // Half the cross product of two sides, with its sign kept: a clockwise triangle lowers the
        // sum instead of adding to it.
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return area;
}

// Holes come with negative area, so a plain sum gives the solid area left over.
float TotalArea(const std::vector<Polygon2D>& rings) {
    float area = 0;
    for (const Polygon2D& ring : rings)
        area += SignedArea(ring);
    return area;
}

void ExpectChainSafe(const std::vector<Polygon2D>& rings) {
    for (const Polygon2D& ring : rings)
        EXPECT_EQ(CheckChain(ring, true), "");
}

TEST(BezierSpline, SamplesCurvesFinelyAndStraightSegmentsAsOneEdge) {
    BezierSpline spline;
    spline.closed = false;
    spline.AddPoint({0, 0, 0});
    spline.AddPoint({10, 0, 0});
    EXPECT_EQ(spline.Sample(0.01f).size(), 2u); // no handles: a straight edge
    // Broken lets each side of a point have its own handle, so both can pull upwards.
    spline.point(0).handleType = HandleType::Broken;
    spline.point(0).handle2 = {3, 4, 0};
    spline.point(1).handleType = HandleType::Broken;
    spline.point(1).handle1 = {-3, 4, 0};
    const auto points = spline.Sample(0.01f);
    EXPECT_GT(points.size(), 10u);
    // At the halfway point each handle weighs 3/8 and the ends lie at 0, so y = 2 × 3/8 × 4 = 3.
    EXPECT_NEAR(spline.Evaluate(0, 0.5f).y, 3.0f, 1e-5f); // 0.75 × the handle height
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        // The midpoint differs from the sample by half the step between the two, so the limit of 1
        // allows a height step below 2.
        const glm::vec3 mid = 0.5f * (points[i - 1] + points[i]);
        EXPECT_LT(std::abs(mid.y - points[i].y), 1.0f); // no wild jumps
    }
}

TEST(BezierSpline, MirroredPointsUseTheOppositeOfTheOutgoingHandle) {
    BezierSpline spline;
    spline.closed = true;
    spline.mode2D = true;
    for (glm::vec3 p : {glm::vec3(0, 0, 5), glm::vec3(4, 0, 5), glm::vec3(2, 3, 5)})
        spline.AddPoint(p);
    spline.point(1).handle1 = {100, 100, 0}; // ignored: mirrored takes -handle2
    spline.point(1).handle2 = {0, 1, 0};
    EXPECT_NEAR(spline.Evaluate(0, 1.0f).x, 4.0f, 1e-5f);
    // The incoming control point is (4, 0) - (0, 1) = (4, -1), which gives y = 3 × 0.1 × 0.81 × -1
    // = -0.243. Using handle1 would give a large positive height.
    EXPECT_LT(spline.Evaluate(0, 0.9f).y, 0.0f); // comes in from below, opposite the outgoing handle
    // The points went in with z = 5; 2D mode has to flatten them.
    for (glm::vec3 p : spline.Sample(0.01f))
        EXPECT_EQ(p.z, 0.0f);
}

struct CleanCase {
    const char* name;
    Polygon2D ring;
    // Whether a usable ring is left. If not, the test stops there and points is not read.
    bool survives;
    std::size_t points;
};

class RingCleaning : public ::testing::TestWithParam<CleanCase> {};

TEST_P(RingCleaning, LeavesNoEdgeUnderTheMinimum) {
    CleanCase c = GetParam();
    Polygon2D ring = c.ring;
    // Taken first, because CleanRing changes the ring in place.
    const float before = SignedArea(ring);
    EXPECT_EQ(CleanRing(ring, 0.01f), c.survives) << c.name;
    if (!c.survives) return;
    EXPECT_EQ(ring.size(), c.points) << c.name;
    EXPECT_EQ(CheckChain(ring, true), "") << c.name;
    EXPECT_EQ(SignedArea(ring) > 0, before > 0) << c.name << ": the winding is kept";
}

// The minimum edge is 0.01. In the run of tiny edges each is about 0.004 long but together they
// span 0.012, so the run as a whole is not below the minimum. The flat sliver has only long edges
// and fails for its lack of area instead. Tests are named by index because test names may not
// contain the spaces of the case names.
INSTANTIATE_TEST_SUITE_P(
    Rings, RingCleaning,
    ::testing::Values(
        CleanCase{"tiny edge in the middle", {{0, 0}, {1, 0}, {1.004f, 0.001f}, {1, 1}, {0, 1}}, true, 4},
        CleanCase{"tiny closing edge", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.003f, 0.002f}}, true, 4},
        CleanCase{"clockwise", Reversed(Rect(0, 0, 2, 1)), true, 4},
        CleanCase{"collinear points", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, true, 4},
        CleanCase{"doubled back spike", {{0, 0}, {2, 0}, {3, 0}, {2, 0}, {2, 1}, {0, 1}}, true, 4},
        CleanCase{"a run of tiny edges",
                  {{0, 0}, {0.004f, 0}, {0.008f, 0}, {0.012f, 0.0001f}, {1, 0}, {1, 1}},
                  true,
                  3},
        CleanCase{"crumb", {{0, 0}, {0.005f, 0}, {0.005f, 0.005f}}, false, 0},
        CleanCase{"flat sliver", {{0, 0}, {5, 0}, {10, 0.00001f}}, false, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CombineShapes, AddsAndSubtractsInOrderWithAnyWinding) {
    const std::vector<ShapeOutline> shapes = {
        {Rect(0, -5, 20, 0), BooleanOp::Add},
        {Reversed(Rect(15, -2, 30, 3)), BooleanOp::Add}, // clockwise input still adds
        {Rect(5, -3, 8, -1), BooleanOp::Subtract},       // a hole
        {Rect(25, -10, 40, 10), BooleanOp::Subtract},    // cuts the end off
    };
    const std::vector<Polygon2D> rings = CombineShapes(shapes, 0.01f);
    // The boxes merge into one outer ring and the inner cut adds a hole ring. The last cut reaches
    // past the outline, so it moves the edge and makes no ring of its own.
    ASSERT_EQ(rings.size(), 2u);
    // The two boxes overlap by 5 × 2 and the cut keeps 10 × 5 of the second; the hole takes 3 × 2.
    EXPECT_NEAR(TotalArea(rings), 20 * 5 + 10 * 5 - 5 * 2 - 3 * 2, 0.01f);
    int holes = 0;
    for (const Polygon2D& ring : rings)
        holes += SignedArea(ring) < 0;
    EXPECT_EQ(holes, 1); // holes come clockwise: one-sided chains face into them
    ExpectChainSafe(rings);
}

// Shapes apply in list order, so a subtraction at the front has nothing to cut. The last shape
// below shaves just 0.0005 off the first box, leaving steps far shorter than the 0.01 minimum
// edge.
TEST(CombineShapes, SubtractFirstLeavesNothingAndSliversVanish) {
    EXPECT_TRUE(
        CombineShapes(std::vector<ShapeOutline>{{Rect(0, 0, 1, 1), BooleanOp::Subtract}}, 0.01f).empty());
    // Two boxes nearly touching leave a 2 mm wedge between their corners; cleaning keeps Box2D safe.
    const std::vector<ShapeOutline> shapes = {{Rect(0, 0, 10, 1), BooleanOp::Add},
                                              {{{10.002f, 1}, {20, 1}, {20, 0.001f}}, BooleanOp::Add},
                                              {Rect(3, 0.9995f, 4, 2), BooleanOp::Subtract}};
    ExpectChainSafe(CombineShapes(shapes, 0.01f));
}

TEST(Triangulator, CoversPolygonsWithHolesExactlyOnce) {
    const std::vector<ShapeOutline> shapes = {{Rect(0, -5, 60, 0), BooleanOp::Add},
                                              {Rect(10, -3, 14, -1), BooleanOp::Subtract},
                                              {Rect(30, -4, 45, -2), BooleanOp::Subtract}};
    const std::vector<Polygon2D> rings = CombineShapes(shapes, 0.01f);
    for (float slice : {0.0f, 6.0f}) {
        const Triangles2D t = TriangulateRings(rings, slice);
        // The solid area is 300 - 8 - 30 = 262, and slicing must not change it. The winding check
        // below is needed as well, since an inverted triangle could cancel an overlap in this sum.
        EXPECT_NEAR(TriangleArea(t), TotalArea(rings), 0.01f) << "slice " << slice;
        for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
            const glm::vec2 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]],
                            c = t.vertices[t.indices[i + 2]];
            EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f); // counter-clockwise
        }
    }
}

TEST(Triangulator, HandlesABumpyConcaveTerrain) {
    Polygon2D ring;
    for (int i = 0; i <= 400; ++i) {
        const float x = static_cast<float>(i) * 0.5f;
        // The surface cannot drop below 2 - 1.5 - 0.4 = 0.1, so it stays clear of the floor at -10
        // and the ring does not cross itself.
        ring.push_back({x, 2.0f + std::sin(x * 0.7f) * 1.5f + std::sin(x * 2.3f) * 0.4f});
    }
    ring.push_back({200, -10});
    ring.push_back({0, -10});
    // The ring runs left to right along the top and back along the floor, which is clockwise.
    // Unturned, its signed area would be negative and could not match the triangles.
    MakeCounterClockwise(ring);
    const Triangles2D t = TriangulateRings(std::vector<Polygon2D>{ring});
    EXPECT_NEAR(TriangleArea(t), SignedArea(ring), 0.05f);
}

} // namespace
} // namespace tf::test
