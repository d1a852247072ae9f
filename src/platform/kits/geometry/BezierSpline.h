#pragma once
/// BezierSpline: cubic Bezier segments through control points, open or closed, in the local space of
/// whatever owns it. Handles are offsets from their point: `handle1` comes in, `handle2` goes out.
/// Mirrored points use -handle2 as their incoming handle; None points have no handles (corners).
/// In 2D mode every z is taken as 0.

#include <cstddef>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace tf {

enum class HandleType { Mirrored = 0, Broken = 1, None = 2 };

struct BezierPoint {
    glm::vec3 position{0.0f};
    HandleType handleType = HandleType::Mirrored;
    glm::vec3 handle1{0.0f};
    glm::vec3 handle2{0.0f};
};

class BezierSpline {
public:
    bool mode2D = false;
    bool closed = false;

    /// Appends a point with no handles; returns its index.
    std::size_t AddPoint(glm::vec3 localPosition);
    void SetPoints(std::vector<BezierPoint> points) { controlPoints = std::move(points); }
    BezierPoint& point(std::size_t index) { return controlPoints.at(index); }
    const BezierPoint& point(std::size_t index) const { return controlPoints.at(index); }
    std::span<const BezierPoint> points() const { return controlPoints; }
    std::size_t size() const { return controlPoints.size(); }

    /// Segments joining consecutive points (and the last to the first when closed).
    std::size_t SegmentCount() const;
    /// Position on segment `segment` at `t` in 0..1.
    glm::vec3 Evaluate(std::size_t segment, float t) const;
    /// Points along the whole spline, each segment split until it lies within `tolerance` of its
    /// chords. A closed spline does not repeat its first point at the end.
    std::vector<glm::vec3> Sample(float tolerance) const;

private:
    struct Cubic {
        glm::vec3 p0, p1, p2, p3;
    };
    Cubic Segment(std::size_t segment) const;
    glm::vec3 In(const BezierPoint& p) const;
    glm::vec3 Out(const BezierPoint& p) const;
    glm::vec3 Flat(glm::vec3 v) const { return mode2D ? glm::vec3(v.x, v.y, 0.0f) : v; }

    std::vector<BezierPoint> controlPoints;
};

} // namespace tf
