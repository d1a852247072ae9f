#include "levelgen/LevelGenerator.h"

#include "levelgen/TrackProfile.h"
#include "race/content/FoliageRules.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Pellam {
namespace {

constexpr float kStartX = 4.0f;      ///< where the bike spawns
constexpr float kStartRun = 22.0f;   ///< flat ground before the first segment
constexpr float kFinishRun = 14.0f;  ///< flat ground between the last segment and the finish line
constexpr float kRunOut = 45.0f;     ///< flat ground after the finish to stop on
constexpr float kFloorDepth = 12.0f; ///< how far below the lowest surface point the ground closes
constexpr float kBridgeSag = 0.03f;  ///< of the span, at the middle of a bridge

glm::vec3 V(glm::vec2 p, float z = 0.0f) {
    return {p.x, p.y, z};
}

SplinePoint SurfacePoint(const std::vector<ProfilePoint>& points, std::size_t i) {
    SplinePoint out;
    out.ID = static_cast<std::int32_t>(i);
    out.Position = V(points[i].position);
    const bool end = i == 0 || i + 1 == points.size();
    if (points[i].corner || end) return out; // HandleType None: sharp
    // Mirrored handles along the neighbours' chord make the curve pass smoothly through the point.
    const glm::vec2 prev = points[i - 1].position, next = points[i + 1].position, here = points[i].position;
    const glm::vec2 chord = next - prev;
    const float reach = std::min(glm::length(here - prev), glm::length(next - here)) / 3.0f;
    const glm::vec2 handle = glm::length(chord) > 0 ? glm::normalize(chord) * reach : glm::vec2(0.0f);
    out.HandleType = HandleType::Mirrored;
    out.Handle1Pos = V(-handle);
    out.Handle2Pos = V(handle);
    return out;
}

SplineShape Ground(const TrackProfile& profile) {
    SplineShape shape;
    const std::vector<ProfilePoint>& points = profile.Points();
    for (std::size_t i = 0; i < points.size(); ++i)
        shape.Points.push_back(SurfacePoint(points, i));
    const float floor = profile.Lowest() - kFloorDepth;
    for (const float x : {points.back().position.x, points.front().position.x}) {
        SplinePoint corner;
        corner.ID = static_cast<std::int32_t>(shape.Points.size());
        corner.Position = {x, floor, 0.0f};
        shape.Points.push_back(corner);
    }
    return shape;
}

SplinePoint Object(std::string name, glm::vec3 position) {
    SplinePoint object;
    object.Name = std::move(name);
    object.Position = position;
    return object;
}

BridgePoint BridgeOver(const BridgeSpan& span) {
    BridgePoint bridge;
    const float width = span.right.x - span.left.x;
    bridge.Position = V(span.left);
    bridge.Pos2 = {width, span.right.y - span.left.y, 0.0f};
    // A little sag: a plank chain pulled dead straight never comes to rest (and never sleeps).
    const float sag = kBridgeSag * width / 0.75f; // a cubic with both handles down by s sags 0.75 s
    bridge.Handle2 = {width / 3.0f, -sag, 0.0f};
    bridge.Handle1 = {-width / 3.0f, -sag, 0.0f};
    return bridge;
}

std::vector<glm::vec3> Scatter(const TrackProfile& profile, LevelRandom& random,
                               const ScatterDensity& density) {
    return ScatterOver(
        profile.Open(), [&profile](float x) { return profile.HeightAt(x); }, random, density);
}

void Decorate(const TrackProfile& profile, LevelRandom& random, std::vector<SplinePoint>& objects) {
    for (const glm::vec3 p : Scatter(profile, random, kDecorationDensity))
        objects.push_back(Object(random.Next01() < 0.6f ? "Rock" : "Fence", p));
}

} // namespace

TerrainLevelData GenerateLevel(const LevelRecipe& recipe) {
    LevelRandom random(recipe.seed * 7919u + static_cast<std::uint64_t>(recipe.mode * 100 + recipe.level));
    TrackProfile profile;
    profile.Add(Flat(kStartRun + kStartX - profile.X()));
    for (const Segment& segment : recipe.segments)
        profile.Add(segment);
    profile.Add(Flat(kFinishRun));
    const glm::vec2 finish{profile.X(), profile.Y()};
    profile.Close(kRunOut);

    TerrainLevelData data;
    data.Shapes.push_back(Ground(profile));
    data.Objects.push_back(Object("StartPoint", {kStartX, profile.HeightAt(kStartX), 0.0f}));
    for (const Placement& p : profile.Placements())
        data.Objects.push_back(Object(p.name, V(p.position)));
    data.Objects.push_back(Object("FinishPoint", V(finish)));
    Decorate(profile, random, data.Objects);
    for (std::size_t i = 0; i < data.Objects.size(); ++i)
        data.Objects[i].ID = static_cast<std::int32_t>(i);

    for (const ScatterDensity& set : kFoliageDensities) // Trees, Bushes, Grass
        data.foliagePos.push_back({Scatter(profile, random, set)});
    for (const BridgeSpan& span : profile.Bridges())
        data.Bridges.push_back(BridgeOver(span));
    return data;
}

} // namespace Pellam
