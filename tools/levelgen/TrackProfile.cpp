/*
 * Builds the ground line of a level from left to right as a growing list of points. Each segment
 * starts at the last point and appends its own, so the order of Add calls is the order of the
 * track. Along the way the segments record object placements, bridge spans and the open stretches
 * offered for scattering. Close has to come last, since it ends the line with a wall; HeightAt and
 * Lowest then read the finished points.
 */
#include "levelgen/TrackProfile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Pellam {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSpacing = 2.5f; ///< metres between smooth points; the kit curves between them

// Runs from 0 to 1 with zero slope at both ends, so a climb joins the flat ground around it
// without a kink.
float Ease(float t) {
    return 0.5f - 0.5f * std::cos(kPi * t);
}

} // namespace

// The start wall drops from 14 m to the ground over 2 m. These two points also mean that
// points.back() is valid for every segment added later.
TrackProfile::TrackProfile(float startX) {
    To({startX - 2.0f, 14.0f}, true);
    To({startX, 0.0f}, true);
}

// y gives the height relative to the segment's start, for t from just above 0 to exactly 1.
// Rounding the step count up keeps the spacing at or below the one asked for: 25 m at 10 m gives 3
// steps of 8.33 m. The start point is copied because each To moves the end of the track.
template <typename Shape> void TrackProfile::Sample(float length, float spacing, Shape y) {
    const glm::vec2 from = points.back().position;
    const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        To({from.x + length * t, from.y + y(t)});
    }
}

void TrackProfile::Add(const Segment& s) {
    switch (s.kind) {
    case SegmentKind::Flat:
        return Flat(s.length);
    case SegmentKind::Slope:
        return Slope(s.length, s.height);
    case SegmentKind::Hills:
        return Hills(s.count, s.length, s.height);
    case SegmentKind::Bumps:
        return Bumps(s.count, s.length, s.height);
    case SegmentKind::Kicker:
        return Kicker(s);
    case SegmentKind::Bridge:
        return Ditch(s.length, s.height);
    case SegmentKind::Looping:
        return Looping(s.length);
    case SegmentKind::CheckPoint:
        return CheckPoint(s.length);
    }
}

void TrackProfile::Flat(float length, bool decorate) {
    if (decorate) open.push_back({X(), X() + length});
    // Long flats keep a few points so foliage and decoration can follow the ground.
    Sample(length, 10.0f, [](float) { return 0.0f; });
}

void TrackProfile::Slope(float length, float height) {
    open.push_back({X(), X() + length});
    Sample(length, kSpacing, [&](float t) { return height * Ease(t); });
}

// A whole number of cosine waves brings the ground back to its starting height at t = 1. A count
// below 1 is treated as 1.
void TrackProfile::Hills(int count, float length, float height) {
    open.push_back({X(), X() + length});
    const float n = static_cast<float>(std::max(1, count));
    Sample(length, kSpacing, [&](float t) { return height * (0.5f - 0.5f * std::cos(2.0f * kPi * n * t)); });
}

void TrackProfile::Bumps(int count, float length, float height) {
    const float n = static_cast<float>(std::max(1, count));
    // At least four points per bump: 6 bumps over 30 m give 1.25 m. At the usual 2.5 m each bump
    // would get only two.
    Sample(length, std::min(kSpacing, length / (n * 4.0f)),
           [&](float t) { return height * (0.5f - 0.5f * std::cos(2.0f * kPi * n * t)); });
}

void TrackProfile::Kicker(const Segment& s) {
    const float base = Y();
    placements.push_back({"Sign", {X() - 4.0f, base}});
    // The ramp curves up (y = h t^2), so it throws the bike up and forward at the lip.
    Sample(s.length, std::min(kSpacing, s.length / 5.0f), [&](float t) { return s.height * t * t; });
    // Keeps the lip sharp; a smooth point would get curve handles and round it off.
    points.back().corner = true;
    // Past the lip the ground falls away steeply, then eases out along the landing slope.
    const glm::vec2 lip = points.back().position;
    const float face = std::min(s.height * 0.6f, 3.0f);
    To({lip.x + 1.0f, lip.y - face}, true);
    // Whatever the steep face did not drop is left for the landing, so the segment ends exactly
    // drop below its base. For height 6 and drop 12 the face is capped at 3, the landing falls 15,
    // and 6 - 3 - 15 = -12.
    const float landingDrop = s.height - face + s.drop;
    Sample(s.landing, kSpacing, [&](float t) { return -landingDrop * (t * (2.0f - t)); });
    open.push_back({X(), X()});
}

void TrackProfile::Ditch(float width, float depth) {
    const glm::vec2 left = points.back().position;
    // The last point belongs to the previous segment and may be smooth, so it is made a sharp edge
    // before the ditch wall starts.
    points.back().corner = true;
    To({left.x + 0.5f, left.y - depth}, true);
    To({left.x + width - 0.5f, left.y - depth}, true);
    To({left.x + width, left.y}, true);
    bridges.push_back({left, {left.x + width, left.y}});
    Flat(2.0f, false);
}

// Two halves put a track point right under the looping; neither is offered for scattering.
void TrackProfile::Looping(float length) {
    Flat(length * 0.5f, false);
    placements.push_back({"Looping", {X(), Y()}});
    Flat(length * 0.5f, false);
}

void TrackProfile::CheckPoint(float length) {
    Flat(length * 0.5f, false);
    placements.push_back({"CheckPoint", {X(), Y()}});
    Flat(length * 0.5f, false);
}

// Callers that need the finish position must read X() and Y() before this, as both move on to the
// top of the end wall.
void TrackProfile::Close(float runOut) {
    Flat(runOut, true);
    points.back().corner = true;
    To({X() + 2.0f, Y() + 14.0f}, true);
}

float TrackProfile::HeightAt(float x) const {
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 a = points[i - 1].position, b = points[i].position;
        // Skipping spans without width avoids a division by zero. Over a bridge the result is the
        // ditch floor, not the deck.
        if (x < a.x || x > b.x || b.x <= a.x) continue;
        return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return x < points.front().position.x ? points.front().position.y : Y();
}

float TrackProfile::Lowest() const {
    float lowest = points.front().position.y;
    for (const ProfilePoint& p : points)
        lowest = std::min(lowest, p.position.y);
    return lowest;
}

} // namespace Pellam
