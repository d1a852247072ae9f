#pragma once
/// The level content records: the ground shapes, level objects, stored foliage and bridges of one
/// level, as authored in content/levels/ (format in content/levels/README.md). Plain data; the
/// members are in their stored order. Units are metres, y up, angles in degrees.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Pellam {

/// How a ground shape combines with the ones before it.
enum class BooleanOp : std::int32_t { Add = 0, Subtract = 1 };

/// `Mirrored`: handle 2 is the negative of handle 1; `Broken`: independent handles; `None`: the
/// segments at this point are straight.
enum class HandleType : std::int32_t { Mirrored = 0, Broken = 1, None = 2 };

/// A spline control point, or a level object (then only `Name`, `Position` and `Rotation` count).
struct SplinePoint {
    std::int32_t ID = 0;
    std::string Name; ///< level object: the template under "GameItem/"
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    Pellam::HandleType HandleType = Pellam::HandleType::None;
    glm::vec3 Handle1Pos{0.0f}; ///< offset from the point, toward the previous point
    glm::vec3 Handle2Pos{0.0f}; ///< offset from the point, toward the next point

    friend bool operator==(const SplinePoint&, const SplinePoint&) = default;
};

/// One closed ground outline; its points are in the shape's space (at `Position`, turned by `Rotation`).
struct SplineShape {
    bool Mode2D = true;
    BooleanOp CombinationType = BooleanOp::Add;
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    std::vector<SplinePoint> Points;

    friend bool operator==(const SplineShape&, const SplineShape&) = default;
};

/// A bridge: the object's local placement and the two ends of its curve in the bridge's space.
struct BridgePoint {
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    glm::vec3 Scale{1.0f};
    glm::vec3 Pos1{0.0f};
    glm::vec3 Handle1{0.0f}; ///< handle of the second end, toward the first
    glm::vec3 Pos2{0.0f};
    glm::vec3 Handle2{0.0f}; ///< handle of the first end, toward the second

    friend bool operator==(const BridgePoint&, const BridgePoint&) = default;
};

/// The stored positions of one foliage set.
struct FolliagePos {
    std::vector<glm::vec3> Position;

    friend bool operator==(const FolliagePos&, const FolliagePos&) = default;
};

struct TerrainLevelData {
    std::vector<SplineShape> Shapes;
    std::vector<SplinePoint> Objects;
    std::vector<FolliagePos> foliagePos; ///< one list per foliage set: Trees, Bushes, Grass
    std::vector<BridgePoint> Bridges;

    friend bool operator==(const TerrainLevelData&, const TerrainLevelData&) = default;
};

} // namespace Pellam
