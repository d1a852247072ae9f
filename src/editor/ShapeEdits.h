#pragma once
/// Changes to one ground shape, on a copy the caller turns into a ReplaceShape command. Positions
/// given here are world positions; the shape keeps its points in its own space (at `Position`,
/// turned by `Rotation`), as the level builder places them.

#include "race/content/TerrainLevelData.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace Pellam {

/// The shape's space to the world, as the level builder sets the shape's object.
glm::mat4 ShapeToWorld(const SplineShape& shape);
glm::vec2 PointWorld(const SplineShape& shape, std::size_t point);
/// The world position of a handle (1: toward the previous point, 2: toward the next); a Mirrored
/// point's first handle is the mirror of its second.
glm::vec2 HandleWorld(const SplineShape& shape, std::size_t point, int handle);

void MovePoint(SplineShape& shape, std::size_t point, glm::vec2 world);
/// Moves handle 1 or 2 to `world`; a Mirrored point's other handle follows, a None point becomes
/// Broken (it has handles now).
void MoveHandle(SplineShape& shape, std::size_t point, int handle, glm::vec2 world);
/// Mirrored: handle 1 becomes the mirror of handle 2; Broken keeps both; None drops them. A point
/// that gets handles without having any gets them along its neighbours, a third of the way.
void SetHandleType(SplineShape& shape, std::size_t point, HandleType type);
/// A new point in the middle of the segment from `point` to the next one; returns its index.
std::size_t InsertPointAfter(SplineShape& shape, std::size_t point);
void ErasePoint(SplineShape& shape, std::size_t point);
/// Numbers the points from 0 in order, as the generator does.
void RenumberPoints(SplineShape& shape);

/// A new square block of `size` metres with its top side centred on `world`, corners sharp.
SplineShape BlockShape(glm::vec2 world, float size, BooleanOp op);

} // namespace Pellam
