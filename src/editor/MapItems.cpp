/*
 * Finds which part of a level lies under a screen point, and converts between bridge space and the
 * world. Pick works through groups of items in a fixed priority and returns from the first group
 * that has a hit; within a group of small targets the best score wins. Nearness is measured in
 * screen pixels, so targets stay equally easy to hit at any zoom, while the inside of a shape is
 * tested in world metres. MoveBridgePart undoes the placement that BridgePartWorld applies, so a
 * dragged part lands under the pointer.
 */
#include "editor/MapItems.h"

#include "editor/ShapeEdits.h"
#include "editor/TerrainPreview.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace Pellam {
namespace {

/// Screen distance from `screen` to the world point.
float Distance(const EditorView& view, glm::vec2 screen, glm::vec2 world) {
    return glm::length(view.ToScreen(world) - screen);
}

// The handles are stored as offsets from the opposite number's end: Handle1 hangs on Pos2 and
// Handle2 on Pos1. MoveBridgePart and DrawBridges rely on the same pairing.
glm::vec3 PartLocal(const BridgePoint& bridge, BridgePart part) {
    switch (part) {
    case BridgePart::End1:
        return bridge.Pos1;
    case BridgePart::End2:
        return bridge.Pos2;
    case BridgePart::Handle1:
        return bridge.Pos2 + bridge.Handle1;
    case BridgePart::Handle2:
        return bridge.Pos1 + bridge.Handle2;
    case BridgePart::Whole:
        break;
    }
    return glm::vec3(0.0f);
}

} // namespace

// Read from the right: scale first, then rotation (stored in degrees), then translation. Another
// order would let the scale or rotation shift the bridge's position.
glm::mat4 BridgeToWorld(const BridgePoint& bridge) {
    return glm::translate(glm::mat4(1.0f), bridge.Position) *
           glm::mat4_cast(glm::quat(glm::radians(bridge.Rotation))) *
           glm::scale(glm::mat4(1.0f), bridge.Scale);
}

glm::vec2 BridgePartWorld(const BridgePoint& bridge, BridgePart part) {
    const glm::vec4 world = BridgeToWorld(bridge) * glm::vec4(PartLocal(bridge, part), 1.0f);
    return {world.x, world.y};
}

// Only Whole uses `grabOffset`; an end or handle goes straight to `world`. The bridge keeps its
// own z when moved as a whole.
void MoveBridgePart(BridgePoint& bridge, BridgePart part, glm::vec2 world, glm::vec2 grabOffset) {
    if (part == BridgePart::Whole) {
        bridge.Position = {world.x - grabOffset.x, world.y - grabOffset.y, bridge.Position.z};
        return;
    }
    // Takes the world point back into bridge space, which needs a scale without a zero component,
    // as the matrix has no inverse otherwise.
    const glm::vec4 local4 = glm::inverse(BridgeToWorld(bridge)) * glm::vec4(world, 0.0f, 1.0f);
    const glm::vec3 local{local4.x, local4.y, 0.0f};
    // An end carries its handle with it, as a curve editor does.
    switch (part) {
    case BridgePart::End1:
        bridge.Pos1 = local;
        break;
    case BridgePart::End2:
        bridge.Pos2 = local;
        break;
    // Subtracting the end here mirrors the addition in PartLocal. With Pos2 at (5, 0) and the
    // pointer at local (3, 2), Handle1 becomes (-2, 2).
    case BridgePart::Handle1:
        bridge.Handle1 = local - bridge.Pos2;
        break;
    case BridgePart::Handle2:
        bridge.Handle2 = local - bridge.Pos1;
        break;
    case BridgePart::Whole:
        break;
    }
}

// Casts a ray towards +x and flips the answer at each edge it crosses. For a square from (0, 0) to
// (4, 4) and the point (1, 2), only the right edge lies beyond the point, so one flip gives
// inside.
bool InsideShape(const SplineShape& shape, glm::vec2 world) {
    const tf::Polygon2D ring = SampleShape(shape);
    bool inside = false;
    // `j` trails `i` by one and starts at the last point, which closes the ring. With an empty
    // ring `j` wraps round, but the loop body never runs.
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const glm::vec2 a = ring[i], b = ring[j];
        // The first test lets through only edges that cross the point's height, so the division
        // never meets a horizontal edge with equal y values.
        if ((a.y > world.y) != (b.y > world.y) && world.x < (b.x - a.x) * (world.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

MapItem Pick(const EditorLevel& level, const EditorView& view, glm::vec2 screen, const MapItem& selected) {
    const TerrainLevelData& data = level.data;
    MapItem best;
    float bestScore = 0.0f; // distance minus the pick radius: below 0 is a touch, lower is nearer
    const auto consider = [&](MapItem item, glm::vec2 world, float radius = kPickRadius) {
        const float score = Distance(view, screen, world) - radius;
        // With a radius of 10, a target 4 pixels away scores -6 and beats one 8 pixels away at -2.
        // On a tie the earlier candidate stays, so the order of the loops matters.
        if (score <= 0.0f && (best.kind == ItemKind::None || score < bestScore)) {
            best = item;
            bestScore = score;
        }
    };
    if (selected.kind == ItemKind::Point || selected.kind == ItemKind::Handle) {
        // `at` throws on an index that is out of range, so the selection must still match the
        // level.
        const SplineShape& shape = data.Shapes.at(selected.index);
        const SplinePoint& p = shape.Points.at(selected.sub);
        if (p.HandleType != HandleType::None)
            for (const int handle : {1, 2})
                consider({ItemKind::Handle, selected.index, selected.sub, handle},
                         HandleWorld(shape, selected.sub, handle));
        if (best.kind != ItemKind::None) return best;
    }
    // Bridge parts and shape points compete in one group: the nearer wins, whichever kind it is.
    for (std::size_t b = 0; b < data.Bridges.size(); ++b)
        for (const BridgePart part :
             {BridgePart::End1, BridgePart::End2, BridgePart::Handle1, BridgePart::Handle2})
            consider({ItemKind::Bridge, b, 0, 0, part}, BridgePartWorld(data.Bridges[b], part));
    for (std::size_t s = 0; s < data.Shapes.size(); ++s)
        for (std::size_t p = 0; p < data.Shapes[s].Points.size(); ++p)
            consider({ItemKind::Point, s, p}, PointWorld(data.Shapes[s], p));
    if (best.kind != ItemKind::None) return best;
    for (std::size_t o = 0; o < data.Objects.size(); ++o) {
        const glm::vec3 at = data.Objects[o].Position;
        // Objects are drawn standing on their position: take a touch on the marker above it too.
        consider({ItemKind::Object, o}, {at.x, at.y}, kPickRadius * 1.5f);
        // Dividing by the zoom turns 14 pixels into metres, which keeps this target 14 pixels
        // above the position at any scale.
        consider({ItemKind::Object, o}, glm::vec2(at.x, at.y) + glm::vec2(0.0f, 14.0f / view.pixelsPerMetre));
        consider({ItemKind::Object, o}, glm::vec2(at.x, at.y + 2.5f)); // the top of a gate or flag
    }
    if (best.kind != ItemKind::None) return best;
    for (std::size_t f = 0; f < data.foliagePos.size(); ++f)
        for (std::size_t i = 0; i < data.foliagePos[f].Position.size(); ++i) {
            const glm::vec3 at = data.foliagePos[f].Position[i];
            consider({ItemKind::Foliage, f, i}, {at.x, at.y}, kPickRadius * 0.7f);
        }
    if (best.kind != ItemKind::None) return best;
    const glm::vec2 world = view.ToWorld(screen);
    for (std::size_t b = 0; b < data.Bridges.size(); ++b) {
        const glm::vec2 a = BridgePartWorld(data.Bridges[b], BridgePart::End1);
        const glm::vec2 c = BridgePartWorld(data.Bridges[b], BridgePart::End2);
        const glm::vec2 ab = c - a;
        // Finds the nearest spot on the straight line between the ends, clamped so that it cannot
        // run past either. The lower bound avoids a division by zero when both ends coincide.
        const float t = glm::clamp(glm::dot(world - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        if (Distance(view, screen, a + ab * t) < kPickRadius)
            return {ItemKind::Bridge, b, 0, 0, BridgePart::Whole};
    }
    // The last shape drawn is the one on top.
    for (std::size_t s = data.Shapes.size(); s-- > 0;)
        if (data.Shapes[s].Points.size() >= 3 && InsideShape(data.Shapes[s], world))
            return {ItemKind::Shape, s};
    return best;
}

// For a whole bridge this is the stored position, the same value that MoveBridgePart sets, not the
// middle between its ends.
glm::vec2 ItemWorld(const EditorLevel& level, const MapItem& item) {
    const TerrainLevelData& data = level.data;
    switch (item.kind) {
    case ItemKind::Point:
        return PointWorld(data.Shapes.at(item.index), item.sub);
    case ItemKind::Handle:
        return HandleWorld(data.Shapes.at(item.index), item.sub, item.handle);
    case ItemKind::Object:
        return {data.Objects.at(item.index).Position.x, data.Objects.at(item.index).Position.y};
    case ItemKind::Bridge: {
        const BridgePoint& bridge = data.Bridges.at(item.index);
        return item.part == BridgePart::Whole ? glm::vec2(bridge.Position.x, bridge.Position.y)
                                              : BridgePartWorld(bridge, item.part);
    }
    case ItemKind::Foliage: {
        const glm::vec3 at = data.foliagePos.at(item.index).Position.at(item.sub);
        return {at.x, at.y};
    }
    case ItemKind::Shape: {
        const glm::vec3 at = data.Shapes.at(item.index).Position;
        return {at.x, at.y};
    }
    case ItemKind::None:
        break;
    }
    return glm::vec2(0.0f);
}

} // namespace Pellam
