#pragma once
/// TrackProfile: the riding surface of a level as a polyline, built left to right from segments,
/// with the places where gameplay objects go. Smooth points get tangent handles when the profile
/// becomes a ground shape; corner points (ramp lips, ditch edges) stay sharp.

#include "levelgen/LevelRecipe.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Pellam {

struct ProfilePoint {
    glm::vec2 position{0.0f};
    bool corner = false;
};

/// A ditch crossed by a bridge: the two rims, left and right.
struct BridgeSpan {
    glm::vec2 left{0.0f};
    glm::vec2 right{0.0f};
};

/// A gameplay object placed on the surface.
struct Placement {
    std::string name;
    glm::vec2 position{0.0f};
};

class TrackProfile {
public:
    /// Starts at x = `startX`, height 0, behind a wall the bike cannot ride back over.
    explicit TrackProfile(float startX = -12.0f);

    float X() const { return points.back().position.x; }
    float Y() const { return points.back().position.y; }

    void Add(const Segment& segment);
    /// Level ground, then a wall: the end of the world.
    void Close(float runOut);

    /// Height of the surface at `x` (linear between points; ditches read as their floor).
    float HeightAt(float x) const;
    /// Lowest point of the surface.
    float Lowest() const;

    const std::vector<ProfilePoint>& Points() const { return points; }
    const std::vector<BridgeSpan>& Bridges() const { return bridges; }
    const std::vector<Placement>& Placements() const { return placements; }
    /// Stretches of x where decoration may stand (not on ramps, ditches or loopings).
    const std::vector<glm::vec2>& Open() const { return open; }

private:
    void To(glm::vec2 p, bool corner = false) { points.push_back({p, corner}); }
    /// Samples `y(t)` for t in (0, 1] over `length`, about every `spacing` metres.
    template <typename Shape> void Sample(float length, float spacing, Shape y);
    void Flat(float length, bool decorate = true);
    void Slope(float length, float height);
    void Hills(int count, float length, float height);
    void Bumps(int count, float length, float height);
    void Kicker(const Segment& s);
    void Ditch(float width, float depth);
    void Looping(float length);
    void CheckPoint(float length);

    std::vector<ProfilePoint> points;
    std::vector<BridgeSpan> bridges;
    std::vector<Placement> placements;
    std::vector<glm::vec2> open;
};

} // namespace Pellam
