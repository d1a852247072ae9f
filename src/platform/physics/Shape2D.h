#pragma once
/// Collider shapes in the collider object's local units (scaled by its lossy scale when the fixtures are
/// made). Boxes and polygons must be convex (polygons: 3..8 points); chains are loops or open lines.

#include <glm/vec2.hpp>
#include <variant>
#include <vector>

namespace tf {

struct BoxShape2D {
    glm::vec2 size{1.0f, 1.0f};
    float angle = 0; ///< radians, about the shape centre
};

struct CircleShape2D {
    float radius = 0.5f;
};

struct PolygonShape2D {
    std::vector<glm::vec2> points; ///< convex, either winding
};

/// One-sided in Box2D: a loop collides on its outside when counter-clockwise, on its inside when
/// clockwise; an open chain collides on the right of its direction of travel.
struct ChainShape2D {
    std::vector<glm::vec2> points;
    bool loop = true;
};

using Shape2D = std::variant<BoxShape2D, CircleShape2D, PolygonShape2D, ChainShape2D>;

struct Collider2DDef {
    Shape2D shape = BoxShape2D{};
    glm::vec2 offset{0.0f, 0.0f};
    bool isTrigger = false;
    float density = 1.0f; ///< kg/m²
    float friction = 0.4f;
    float bounciness = 0.0f;
    /// Colliders sharing a negative group never touch each other (a bike and its rider); a positive
    /// shared group always touches; 0 leaves it to the layers.
    int groupIndex = 0;
};

} // namespace tf
