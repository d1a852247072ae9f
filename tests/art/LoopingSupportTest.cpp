/*
 * Plans the supports of a default loop over several ground profiles, builds their mesh and checks
 * both against the same ring and ground. The plan comes first and the mesh is built from it, so a
 * fault in the feet or members shows up before the geometry is looked at. Ground is a callback
 * from x to an optional height, where an empty result means nothing to stand on. A second test
 * moves loop and ground together and expects the frame to move along unchanged.
 */
#include "ArtTestSupport.h"
#include "art/LoopingSupportBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

constexpr float kLoopX = 20.0f;

/// Lowest point of every vertex within `halfWidth` of x.
float LowestNear(const tf::Mesh& mesh, float x, float halfWidth) {
    // Starts far above any height used here, so a band without vertices returns 1e9 and fails the
    // caller's less-than check instead of passing by accident.
    float low = 1e9f;
    for (const glm::vec3& p : mesh.positions)
        if (std::abs(p.x - x) <= halfWidth) low = std::min(low, p.y);
    return low;
}

TEST(LoopingSupports, LegsStandOnTheGroundAndTheFrameStaysClearOfTheRidingSurface) {
    const tf::LoopingDef def;
    struct Case {
        const char* name;
        GroundAt ground;
        int unsupported;
    } cases[] = {
        {"flat ground", [](float) { return std::optional<float>(0.0f); }, 0},
        // A ditch right of the loop: the legs there reach down to its floor.
        {"over a gap", [](float x) { return std::optional<float>(x > kLoopX + 2.0f ? -9.0f : 0.0f); }, 0},
        {"no ground left of it",
         [](float x) { return x < kLoopX - 2.0f ? std::nullopt : std::optional<float>(0.0f); }, 3},
        {"a bank up to the ring's side",
         [](float x) { return std::optional<float>(x < kLoopX - 3.45f ? 5.5f : 0.0f); }, 2},
    };
    const glm::mat4 loop = glm::translate(glm::mat4(1.0f), {kLoopX, 0, 0});
    // The ring's centre lies one radius above the placed origin, which puts the bottom of the ring
    // at y = 0.
    const glm::vec2 centre(kLoopX, def.radius);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoopingSupportPlan plan = PlanLoopingSupports(def, loop, c.ground);
        EXPECT_EQ(plan.unsupported, c.unsupported);
        // Feet and unsupported legs must add up to six: with 3 unsupported, exactly 3 feet remain.
        EXPECT_EQ(plan.feet.size(), 6u - static_cast<std::size_t>(c.unsupported));
        for (const glm::vec2& foot : plan.feet)
            EXPECT_FLOAT_EQ(foot.y, *c.ground(foot.x)) << "on the ground at x = " << foot.x;
        for (const SupportMember& m : plan.members) {
            EXPECT_GE(glm::distance(m.from, centre), def.radius + def.trackWidth - 1e-3f)
                << "outside the ring";
            EXPECT_GE(glm::distance(m.to, centre), def.radius + def.trackWidth - 1e-3f);
        }
        const tf::Mesh mesh = BuildLoopingSupports(plan, def, loop, ContentArt().Theme(THEME_NAME::AUTUMN));
        ASSERT_TRUE(mesh.IsValid());
        EXPECT_LE(mesh.TriangleCount(), 600u) << "modest: the race is drawn on phones";
        for (const glm::vec3& p : mesh.positions) {
            ASSERT_GE(p.z, def.depth) << "behind the riding surface";
            ASSERT_GE(glm::distance(glm::vec2(p), centre), def.radius - 1e-3f) << "never inside the loop";
        }
        // A vertex strictly below the ground height must exist within 0.3 of the foot; merely
        // touching the ground is not enough.
        for (const glm::vec2& foot : plan.feet)
            EXPECT_LT(LowestNear(mesh, foot.x, 0.3f), foot.y) << "the footing sits in the ground";
    }
}

TEST(LoopingSupports, TheFrameFollowsTheLoopsPlacement) {
    const tf::LoopingDef def;
    auto flat = [](float) { return std::optional<float>(-5.0f); };
    const glm::mat4 here = glm::translate(glm::mat4(1.0f), {10, -5, 0});
    const glm::mat4 there = glm::translate(glm::mat4(1.0f), {40, -5, 0});
    const LoopingSupportPlan a = PlanLoopingSupports(def, here, flat),
                             b = PlanLoopingSupports(def, there, flat);
    // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ(a.feet.size(), b.feet.size());
    // The placements differ by 40 - 10 = 30 in x and the ground is level, so each foot shifts by
    // exactly that much.
    for (std::size_t i = 0; i < a.feet.size(); ++i)
        EXPECT_NEAR(b.feet[i].x - a.feet[i].x, 30.0f, 1e-4f);
    EXPECT_EQ(a.members.size(), b.members.size());
    EXPECT_FLOAT_EQ(a.zFront, def.depth + 0.04f);
}

} // namespace
} // namespace Pellam::test
