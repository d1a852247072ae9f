/*
 * Checks the race camera's framing as plain arithmetic, without a scene or a bike. The first tests
 * take the pure parts alone: view width from speed and air time, lead from velocity, and the
 * spring that smooths them. The later ones call Step frame by frame, which carries state from one
 * call to the next, and look at the path of the camera and the width. Step has to be fed in time
 * order, and Reset is what drops the state it has gathered.
 */
#include "race/camera/RaceFraming.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

// Width over height, so a larger value is a wider screen.
constexpr float kWide = 19.5f / 9.0f, kHd = 16.0f / 9.0f, kTablet = 4.0f / 3.0f;

TEST(RaceFraming, WidthGrowsWithSpeedAndAirAndFitsEveryPhoneShape) {
    const RaceFraming framing;
    struct Case {
        const char* name;
        float speed, airTime, aspect, width;
    } cases[] = {
        {"standstill, 16:9", 0, 0, kHd, 10.5f},
        {"standstill, 4:3", 0, 0, kTablet, 10.5f},
        {"standstill, 19.5:9: widened to 5.6 m tall", 0, 0, kWide, 5.6f * kWide},
        {"half speed eases out", 7, 0, kHd, 10.5f + 5.5f * 0.75f},
        {"top speed", 14, 0, kHd, 16.0f},
        {"beyond top speed: no further", 30, 0, kHd, 16.0f},
        {"a hop shorter than the delay", 14, 0.1f, kHd, 16.0f},
        {"halfway into the air zoom", 14, 0.525f, kHd, 16.0f + 3.5f * 0.5f},
        {"long in the air", 14, 3.0f, kHd, 19.5f},
        {"long in the air, 19.5:9", 14, 3.0f, kWide, 19.5f},
    };
    // Speed widens the view along an ease-out curve: half of top speed gives 1 - 0.5 * 0.5 = 0.75
    // of the 5.5 m gain, or 14.625 m. The minimum height matters on wide screens: 10.5 m at 19.5:9
    // would be about 4.85 m tall, so the width grows to 5.6 * 19.5 / 9, about 12.13 m.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float width = framing.ClampedWidth(framing.TargetWidth(c.speed, c.airTime), c.aspect);
        EXPECT_NEAR(width, c.width, 1e-4f);
        EXPECT_GE(width / c.aspect, framing.minHeight - 1e-4f) << "never shorter than the minimum";
    }
    RaceFraming capped;
    // Long in the air at top speed this asks for 16 + 50 = 66 m, which forces the upper limit to
    // act.
    capped.airWidth = 50;
    EXPECT_FLOAT_EQ(capped.ClampedWidth(capped.TargetWidth(14, 3), kHd), capped.maxWidth);
    // The distance shows exactly that width: half the width over tan(half the horizontal angle).
    const float d = framing.DistanceFor(10.5f, kHd);
    // fieldOfView is the vertical angle in degrees, so the tangent of its half is multiplied by
    // the aspect to get the horizontal extent.
    const float halfAcross = d * std::tan(0.5f * framing.fieldOfView * 3.14159265f / 180.0f) * kHd;
    EXPECT_NEAR(2.0f * halfAcross, 10.5f, 1e-3f);
}

TEST(RaceFraming, TheViewLeadsTheWayTheBikeGoesWithinItsLimit) {
    const RaceFraming framing;
    const float width = 16.0f, limit = framing.maxLead * width;
    struct Case {
        const char* name;
        glm::vec2 velocity;
        glm::vec2 lead;
    } cases[] = {
        {"standing", {0, 0}, {0, 0}},
        {"riding right", {6, 0}, {6 * framing.leadSeconds, 0}},
        {"rolling back", {-4, 0}, {-4 * framing.leadSeconds, 0}},
        {"dropping: half the vertical lead", {0, -4}, {0, -2 * framing.leadSeconds}},
        {"very fast: clamped", {40, 0}, {limit, 0}},
        {"fast and diving: clamped along its direction",
         {30, -30},
         glm::vec2(limit * 0.894427f, -limit * 0.447214f)},
    };
    // Vertical speed counts half, before the clamp: (30, -30) becomes (30, -15), whose direction
    // is (0.894, -0.447), and that direction is then cut to the limit. Clamping x and y separately
    // would turn the lead away from the motion.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 lead = framing.TargetLead(c.velocity, width);
        EXPECT_NEAR(lead.x, c.lead.x, 1e-4f);
        EXPECT_NEAR(lead.y, c.lead.y, 1e-4f);
        EXPECT_LE(glm::length(lead), limit + 1e-4f);
    }
}

TEST(RaceFraming, SpringsSettleWithoutOvershootAtAnyFrameRate) {
    // A target jump of 1: a critically damped spring approaches from one side only.
    for (const float dt : {1.0f / 120, 1.0f / 60, 1.0f / 20, 0.5f}) {
        SCOPED_TRACE(dt);
        float value = 0, speed = 0;
        float previous = 0;
        // The 0.5 s step is the hard case, since a simple per-frame approximation could overshoot
        // with a step that long.
        for (float t = 0; t < 4.0f; t += dt) {
            SpringToward(value, speed, 1.0f, 4.0f, dt);
            EXPECT_LE(value, 1.0f + 1e-6f);
            EXPECT_GE(value, previous - 1e-6f) << "moves one way only";
            previous = value;
        }
        EXPECT_NEAR(value, 1.0f, 1e-3f);
    }
    // Exact integration: two half steps land where one whole step does.
    float a = 0, va = 2, b = 0, vb = 2;
    // Starting with a speed of 2 also tests how the velocity is carried from one step into the
    // next.
    SpringToward(a, va, 3.0f, 5.0f, 0.1f);
    SpringToward(b, vb, 3.0f, 5.0f, 0.05f);
    SpringToward(b, vb, 3.0f, 5.0f, 0.05f);
    EXPECT_NEAR(a, b, 1e-5f);
    EXPECT_NEAR(va, vb, 1e-4f);
    float still = 2, stillSpeed = 0;
    SpringToward(still, stillSpeed, 5.0f, 4.0f, 0.0f);
    EXPECT_EQ(still, 2.0f) << "a paused frame moves nothing";
}

/// Rides the framing along x at `speed` for `seconds` with frames alternating `dtA` and `dtB`.
std::vector<glm::vec3> Ride(RaceFraming& framing, float speed, float seconds, float dtA, float dtB,
                            bool airborne = false) {
    // The framing is passed by reference and keeps its state, so callers can read its width
    // afterwards. In the returned shots only x is relative to the bike; y and z stay as Step gave
    // them. The bike starts again at x = 0 on each call.
    std::vector<glm::vec3> shots;
    float x = 0, t = 0;
    for (int i = 0; t < seconds; ++i) {
        const float dt = i % 2 ? dtB : dtA;
        t += dt;
        x += speed * dt;
        shots.push_back(framing.Step({{x, 1.0f, 0.0f}, {speed, 0}, airborne, kHd, dt}));
        shots.back().x -= x; // the camera relative to the bike
    }
    return shots;
}

TEST(RaceFraming, FollowingAtSteadySpeedIsSmoothAndFrameRateIndependent) {
    RaceFraming a, b;
    // One frame at rest gives both framings the same standstill start, so the rides show lead and
    // width growing from there.
    a.Step({{0, 1, 0}, {0, 0}, false, kHd, 1.0f / 60});
    b.Step({{0, 1, 0}, {0, 0}, false, kHd, 1.0f / 60});
    const auto smooth = Ride(a, 12, 4, 1.0f / 60, 1.0f / 60);
    // A pair of uneven frames lasts 1/90 + 1/36, about 0.039 s, against 0.033 s for two even ones.
    // The shots therefore do not line up by index, and only the last ones are compared.
    const auto jerky = Ride(b, 12, 4, 1.0f / 90, 1.0f / 36); // the same 4 s in uneven frames
    for (std::size_t i = 1; i < smooth.size(); ++i) {
        EXPECT_GE(smooth[i].x, smooth[i - 1].x - 1e-5f) << "the lead only grows: no jitter";
        EXPECT_LE(smooth[i].z, smooth[i - 1].z + 1e-5f) << "the camera only pulls back";
    }
    EXPECT_NEAR(smooth.back().x, jerky.back().x, 0.02f) << "frame lengths do not change where it settles";
    EXPECT_NEAR(smooth.back().z, jerky.back().z, 0.02f);
    EXPECT_NEAR(a.Lead().x, a.TargetLead({12, 0}, a.Width()).x, 0.05f);
    EXPECT_GT(smooth.back().x, 0.0f) << "the bike sits left of centre, the track ahead in view";
}

TEST(RaceFraming, AirZoomEasesOutAndBackWithoutOvershoot) {
    RaceFraming framing;
    // Four seconds at top speed let the width settle, so the changes that follow come from air
    // time alone.
    Ride(framing, 14, 4, 1.0f / 60, 1.0f / 60);
    const float ground = framing.Width();
    EXPECT_NEAR(ground, 16.0f, 0.05f);
    float previous = ground;
    // The position stays put while the velocity reads 14, as the width depends on speed and air
    // time, not on distance covered.
    for (int i = 0; i < 120; ++i) { // two seconds in the air
        framing.Step({{0, 1, 0}, {14, 0}, true, kHd, 1.0f / 60});
        EXPECT_GE(framing.Width(), previous - 1e-5f);
        previous = framing.Width();
    }
    EXPECT_GT(framing.Width(), ground + 2.5f);
    // Six seconds leave the spring time to return to within 0.02 of the ground width.
    for (int i = 0; i < 360; ++i) { // landed
        framing.Step({{0, 1, 0}, {14, 0}, false, kHd, 1.0f / 60});
        EXPECT_GE(framing.Width(), ground - 1e-3f) << "never tighter than the ground framing";
    }
    EXPECT_NEAR(framing.Width(), ground, 0.02f);
}

TEST(RaceFraming, ABigDropKeepsTheBikeInTheMiddleAndAKickSpringsBack) {
    RaceFraming framing;
    framing.Step({{0, 0, 0}, {0, 0}, false, kHd, 1.0f / 60});
    // A fall of 20 in a single frame is more than the spring can follow, so only the clamp can
    // keep the bike in view.
    const glm::vec3 camera = framing.Step({{0, -20, 0}, {0, -15}, true, kHd, 1.0f / 60});
    // maxBelow is a fraction of the visible height, which is the width divided by the aspect.
    const float below = framing.maxBelow * framing.Width() / kHd;
    EXPECT_LE(camera.y - -20.0f, below + 1e-4f)
        << "the height spring is clamped: the bike stays above the thumbs";
    // The opposite case: the bike jumps 40 up in one frame, and the camera may trail below it by
    // at most maxAbove of the visible height.
    const glm::vec3 up = framing.Step({{0, 20, 0}, {0, 15}, true, kHd, 1.0f / 60});
    EXPECT_GE(up.y - 20.0f, -framing.maxAbove * framing.Width() / kHd - 1e-4f) << "and below the top";

    RaceFraming kicked;
    Ride(kicked, 10, 4, 1.0f / 60, 1.0f / 60);
    const float settled = kicked.Width();
    kicked.Kick();
    // Tracks the tightest width reached, because the kick has faded again by the end of the loop.
    float least = settled;
    for (int i = 0; i < 240; ++i) {
        kicked.Step({{0, 1, 0}, {10, 0}, false, kHd, 1.0f / 60});
        EXPECT_LE(kicked.Width(), settled + 1e-3f) << "a kick moves in, never out";
        least = std::min(least, kicked.Width());
    }
    EXPECT_LT(least, settled - 0.3f) << "the kick shows";
    EXPECT_NEAR(kicked.Width(), settled, 0.01f);
}

TEST(RaceFraming, AResetStartsAtTheNewTarget) {
    RaceFraming framing;
    Ride(framing, 14, 2, 1.0f / 60, 1.0f / 60);
    framing.Reset();
    // The first step after Reset must land on its target at once instead of gliding from the old
    // ride. The bike stands still, so there is no lead in x and the width is the standstill 10.5
    // m, which at 16:9 is about 5.9 m tall and above the minimum height.
    const glm::vec3 camera = framing.Step({{100, 5, 0}, {0, 0}, false, kHd, 1.0f / 60});
    EXPECT_NEAR(camera.x, 100.0f, 1e-4f);
    EXPECT_NEAR(camera.y, 5.0f + framing.lift, 1e-4f);
    EXPECT_NEAR(framing.Width(), 10.5f, 1e-4f);
}

} // namespace
} // namespace Pellam
