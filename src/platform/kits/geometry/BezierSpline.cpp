/*
 * Turns control points with handles into cubic segments and those into a polyline. Segment builds
 * one cubic from two neighbouring points, Evaluate reads a single position from it, and Sample
 * walks the segments in order, letting Subdivide split each until it is flat enough. Points go
 * through Flat as the cubic is built, so both paths see the same curve.
 */
#include "kits/geometry/BezierSpline.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace tf {
namespace {

constexpr int kMaxDepth = 10; // 1024 pieces per segment at most

float DistanceToLine(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 < 1e-12f) return glm::distance(p, a);
    // The clamp measures to the piece between a and b, not the endless line: with a at 0 and b at
    // 1 on an axis, a handle at 3 is 2 away, so an overshooting curve is still split.
    const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

// A cubic stays inside the hull of its four points, so inner points within tolerance of the chord
// keep the curve within it too. Only the end point is written; the start must already be in `out`.
template <typename Cubic>
void Subdivide(const Cubic& c, float tolerance, int depth, std::vector<glm::vec3>& out) {
    const bool flat =
        DistanceToLine(c.p1, c.p0, c.p3) <= tolerance && DistanceToLine(c.p2, c.p0, c.p3) <= tolerance;
    if (flat || depth >= kMaxDepth) {
        out.push_back(c.p3);
        return;
    }
    // de Casteljau halves
    const glm::vec3 p01 = 0.5f * (c.p0 + c.p1), p12 = 0.5f * (c.p1 + c.p2), p23 = 0.5f * (c.p2 + c.p3);
    const glm::vec3 p012 = 0.5f * (p01 + p12), p123 = 0.5f * (p12 + p23);
    const glm::vec3 mid = 0.5f * (p012 + p123);
    // The first half must go first, since the output order is the order along the curve.
    Subdivide(Cubic{c.p0, p01, p012, mid}, tolerance, depth + 1, out);
    Subdivide(Cubic{mid, p123, p23, c.p3}, tolerance, depth + 1, out);
}

} // namespace

std::size_t BezierSpline::AddPoint(glm::vec3 localPosition) {
    controlPoints.push_back({localPosition, HandleType::Mirrored, glm::vec3(0.0f), glm::vec3(0.0f)});
    return controlPoints.size() - 1;
}

std::size_t BezierSpline::SegmentCount() const {
    if (controlPoints.size() < 2) return 0;
    // Three points give two segments when open and three when closed.
    return closed ? controlPoints.size() : controlPoints.size() - 1;
}

glm::vec3 BezierSpline::In(const BezierPoint& p) const {
    switch (p.handleType) {
    case HandleType::Mirrored:
        // A mirrored point ignores handle1 and uses handle2 reversed, which keeps the tangent
        // direction continuous through it.
        return -p.handle2;
    case HandleType::Broken:
        return p.handle1;
    case HandleType::None:
        return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}

glm::vec3 BezierSpline::Out(const BezierPoint& p) const {
    return p.handleType == HandleType::None ? glm::vec3(0.0f) : p.handle2;
}

BezierSpline::Cubic BezierSpline::Segment(std::size_t segment) const {
    const BezierPoint& a = controlPoints[segment];
    // The modulo leads the last segment of a closed spline back to point 0. `segment` must be
    // below SegmentCount().
    const BezierPoint& b = controlPoints[(segment + 1) % controlPoints.size()];
    return {Flat(a.position), Flat(a.position + Out(a)), Flat(b.position + In(b)), Flat(b.position)};
}

glm::vec3 BezierSpline::Evaluate(std::size_t segment, float t) const {
    const Cubic c = Segment(segment);
    const float u = 1.0f - t;
    return u * u * u * c.p0 + 3.0f * u * u * t * c.p1 + 3.0f * u * t * t * c.p2 + t * t * t * c.p3;
}

std::vector<glm::vec3> BezierSpline::Sample(float tolerance) const {
    std::vector<glm::vec3> out;
    if (controlPoints.empty()) return out;
    out.push_back(Flat(controlPoints.front().position));
    for (std::size_t s = 0; s < SegmentCount(); ++s)
        Subdivide(Segment(s), tolerance, 0, out);
    if (closed && out.size() > 1) out.pop_back(); // the loop comes back to the first point
    return out;
}

} // namespace tf
