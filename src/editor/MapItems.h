#pragma once
/// What the editor's map shows and a finger can take: shapes with their points and handles,
/// objects, bridges with their two ends and two handles, foliage. Pick finds the item under a
/// screen point, nearest first, the selected point's handles before anything else.

#include "editor/EditorLevel.h"
#include "editor/EditorView.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace Pellam {

enum class ItemKind { None, Shape, Point, Handle, Object, Bridge, Foliage };
/// The parts of a bridge a finger can drag.
enum class BridgePart { Whole, End1, End2, Handle1, Handle2 };

struct MapItem {
    ItemKind kind = ItemKind::None;
    std::size_t index = 0; ///< shape, object, bridge or foliage set
    std::size_t sub = 0;   ///< point of the shape, position in the foliage set
    int handle = 0;        ///< 1 or 2 for a handle
    BridgePart part = BridgePart::Whole;

    friend bool operator==(const MapItem&, const MapItem&) = default;
};

/// The bridge's space to the world (its object's placement: position, rotation, scale).
glm::mat4 BridgeToWorld(const BridgePoint& bridge);
glm::vec2 BridgePartWorld(const BridgePoint& bridge, BridgePart part);
/// Moves one part of the bridge to `world`; Whole moves the bridge by its position.
void MoveBridgePart(BridgePoint& bridge, BridgePart part, glm::vec2 world, glm::vec2 grabOffset);

/// Screen pixels within which a point or handle counts as touched.
inline constexpr float kPickRadius = 10.0f;

MapItem Pick(const EditorLevel& level, const EditorView& view, glm::vec2 screen, const MapItem& selected);
/// The world position a drag of `item` moves (the point, handle, object, bridge part).
glm::vec2 ItemWorld(const EditorLevel& level, const MapItem& item);
/// Whether `world` lies inside the shape's own outline.
bool InsideShape(const SplineShape& shape, glm::vec2 world);

} // namespace Pellam
