/*
 * Edits the control points and curve handles of one ground shape, with positions coming in and
 * going out in world space. Reads go through ShapeToWorld and moves through its inverse in
 * ToLocal. Handles are stored as offsets from their point in the shape's space, and the handle
 * type decides which of them count. Inserting or erasing a point ends in RenumberPoints, so IDs
 * keep matching indices.
 */
#include "editor/ShapeEdits.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace Pellam {
namespace {

glm::vec3 ToLocal(const SplineShape& shape, glm::vec2 world) {
    const glm::vec4 local = glm::inverse(ShapeToWorld(shape)) * glm::vec4(world, 0.0f, 1.0f);
    return {local.x, local.y, 0.0f};
}

/// A handle along the line through the neighbours, a third of the shorter neighbour distance.
glm::vec3 NeighbourTangent(const SplineShape& shape, std::size_t point) {
    const std::size_t n = shape.Points.size();
    const glm::vec3 here = shape.Points[point].Position;
    // The points form a closed ring. Adding n - 1 instead of subtracting 1 keeps the unsigned
    // index from wrapping: point 0 of 4 gets 3.
    const glm::vec3 prev = shape.Points[(point + n - 1) % n].Position;
    const glm::vec3 next = shape.Points[(point + 1) % n].Position;
    const glm::vec3 chord = next - prev;
    const float reach = std::min(glm::length(here - prev), glm::length(next - here)) / 3.0f;
    // Neighbours 3 and 6 away give a length of 1. If both neighbours coincide, as in a two-point
    // shape, the chord has no direction to normalize, so the handle lies along local x.
    return glm::length(chord) > 0 ? glm::normalize(chord) * reach : glm::vec3(reach, 0.0f, 0.0f);
}

glm::vec3 Evaluate(const SplinePoint& a, const SplinePoint& b, float t) {
    const auto out = [](const SplinePoint& p) {
        return p.HandleType == HandleType::None ? glm::vec3(0.0f) : p.Handle2Pos;
    };
    const auto in = [](const SplinePoint& p) {
        if (p.HandleType == HandleType::None) return glm::vec3(0.0f);
        return p.HandleType == HandleType::Mirrored ? -p.Handle2Pos : p.Handle1Pos;
    };
    // Cubic Bezier: a point without handles puts its inner control point on itself. At t = 0.5 the
    // weights are 1/8, 3/8, 3/8, 1/8, so two such points give their exact midpoint.
    const glm::vec3 p0 = a.Position, p1 = a.Position + out(a), p2 = b.Position + in(b), p3 = b.Position;
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

} // namespace

// Rotation is in degrees and is applied before the translation: with 90 about z and Position (10,
// 0), local (1, 0) lands on (10, 1).
glm::mat4 ShapeToWorld(const SplineShape& shape) {
    return glm::translate(glm::mat4(1.0f), shape.Position) *
           glm::mat4_cast(glm::quat(glm::radians(shape.Rotation)));
}

glm::vec2 PointWorld(const SplineShape& shape, std::size_t point) {
    const glm::vec4 world = ShapeToWorld(shape) * glm::vec4(shape.Points.at(point).Position, 1.0f);
    return {world.x, world.y};
}

glm::vec2 HandleWorld(const SplineShape& shape, std::size_t point, int handle) {
    const SplinePoint& p = shape.Points.at(point);
    glm::vec3 offset = handle == 1 ? p.Handle1Pos : p.Handle2Pos;
    // Handle 1 is derived from handle 2 here, so a stale stored Handle1Pos has no effect on a
    // Mirrored point.
    if (p.HandleType == HandleType::Mirrored && handle == 1) offset = -p.Handle2Pos;
    if (p.HandleType == HandleType::None) offset = glm::vec3(0.0f);
    const glm::vec4 world = ShapeToWorld(shape) * glm::vec4(p.Position + offset, 1.0f);
    return {world.x, world.y};
}

void MovePoint(SplineShape& shape, std::size_t point, glm::vec2 world) {
    shape.Points.at(point).Position = ToLocal(shape, world);
}

void MoveHandle(SplineShape& shape, std::size_t point, int handle, glm::vec2 world) {
    SplinePoint& p = shape.Points.at(point);
    const glm::vec3 offset = ToLocal(shape, world) - p.Position;
    if (p.HandleType == HandleType::None) {
        p.HandleType = HandleType::Broken;
        // Clears both offsets first, so the handle that is not being dragged starts at the point
        // instead of at an old value.
        p.Handle1Pos = p.Handle2Pos = glm::vec3(0.0f);
    }
    (handle == 1 ? p.Handle1Pos : p.Handle2Pos) = offset;
    if (p.HandleType == HandleType::Mirrored) (handle == 1 ? p.Handle2Pos : p.Handle1Pos) = -offset;
}

void SetHandleType(SplineShape& shape, std::size_t point, HandleType type) {
    SplinePoint& p = shape.Points.at(point);
    // Offsets left on a None point do not count as handles, and neither do two zero offsets; both
    // cases get fresh tangents below.
    const bool hadHandles = p.HandleType != HandleType::None &&
                            (glm::length(p.Handle1Pos) > 0.0f || glm::length(p.Handle2Pos) > 0.0f);
    if (type != HandleType::None && !hadHandles) {
        p.Handle2Pos = NeighbourTangent(shape, point);
        p.Handle1Pos = -p.Handle2Pos;
    }
    // Handle 2 wins when a Broken point becomes Mirrored: offsets (-1, 0) and (0, 2) turn into (0,
    // -2) and (0, 2).
    if (type == HandleType::Mirrored) p.Handle1Pos = -p.Handle2Pos;
    if (type == HandleType::None) p.Handle1Pos = p.Handle2Pos = glm::vec3(0.0f);
    p.HandleType = type;
}

std::size_t InsertPointAfter(SplineShape& shape, std::size_t point) {
    const std::size_t n = shape.Points.size();
    const SplinePoint& a = shape.Points.at(point);
    const SplinePoint& b = shape.Points[(point + 1) % n];
    SplinePoint added;
    added.Position = Evaluate(a, b, 0.5f);
    // Must be read before the insert, which can reallocate the points and leave `a` and `b`
    // dangling.
    const bool curved = a.HandleType != HandleType::None || b.HandleType != HandleType::None;
    // After the last point of 4 this is 4: the new point goes at the end, on the segment that
    // closes back to point 0.
    const std::size_t at = point + 1;
    shape.Points.insert(shape.Points.begin() + static_cast<std::ptrdiff_t>(at), added);
    if (curved) SetHandleType(shape, at, HandleType::Mirrored);
    RenumberPoints(shape);
    return at;
}

void ErasePoint(SplineShape& shape, std::size_t point) {
    shape.Points.erase(shape.Points.begin() + static_cast<std::ptrdiff_t>(point));
    RenumberPoints(shape);
}

void RenumberPoints(SplineShape& shape) {
    for (std::size_t i = 0; i < shape.Points.size(); ++i)
        shape.Points[i].ID = static_cast<std::int32_t>(i);
}

SplineShape BlockShape(glm::vec2 world, float size, BooleanOp op) {
    SplineShape shape;
    shape.CombinationType = op;
    const float h = size / 2.0f;
    // Counter-clockwise from the top left: size 4 at (10, 5) gives (8, 5), (8, 1), (12, 1), (12,
    // 5).
    for (const glm::vec2 corner :
         {glm::vec2(-h, 0.0f), glm::vec2(-h, -size), glm::vec2(h, -size), glm::vec2(h, 0.0f)}) {
        SplinePoint p;
        p.Position = {world.x + corner.x, world.y + corner.y, 0.0f};
        shape.Points.push_back(p);
    }
    RenumberPoints(shape);
    return shape;
}

} // namespace Pellam
