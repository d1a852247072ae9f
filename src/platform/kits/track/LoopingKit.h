#pragma once
/// LoopingKit: a loop the bike rides round, standing on the ground at its object's origin (the
/// circle's lowest point) and entered from the left. Its track is two one-sided chains: the entry
/// half (up the right side to the top) and the exit half (down the left side). A body starts on the
/// entry half and passes through the exit half; once it is above the centre and left of it, it has
/// gone over the top and switches to the exit half, passing through the entry half, until it is
/// `releaseMargin` outside the circle again. Every body within reach is followed each physics step,
/// touching the track or not, so a bike's chassis and rider switch with its wheels. Contacts of the
/// half a body is not on are turned off in Box2D's pre-solve. The mesh is the ring's front face and inner
/// surface (see MeshData).

#include "engine/Component.h"
#include "kits/geometry/MeshData.h"

#include <cstdint>
#include <vector>

namespace tf {

class Collider2D;
class Rigidbody2D;

struct LoopingDef {
    float radius = 3.0f; ///< of the riding surface, metres
    int segments = 64;   ///< chain edges round the whole circle
    float friction = 0.9f;
    float releaseMargin = 1.5f;
    float trackWidth = 0.4f; ///< the ring's thickness in the mesh
    float depth = 2.0f;      ///< the inner surface's extent into the screen
};

class LoopingKit : public Component {
public:
    explicit LoopingKit(LoopingDef def = {}) : settings(def) {}

    const LoopingDef& def() const { return settings; }
    /// The circle's centre in the world, as of the last physics step (or the object now, before one).
    glm::vec2 Center() const;
    /// True while `body` rides (or falls toward) the exit half.
    bool OnExitHalf(const Rigidbody2D& body) const;
    Collider2D* entryHalf() const { return entry; }
    Collider2D* exitHalf() const { return exit; }
    const MeshData& mesh() const { return ring; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void BuildMesh();
    Collider2D& MakeHalf(const char* name, float fromAngle, bool exitSide);
    bool Allows(bool exitSide, const Collider2D& other) const;
    glm::vec2 Local(glm::vec2 world) const;
    void UpdateFrame();

    LoopingDef settings;
    Collider2D* entry = nullptr;
    Collider2D* exit = nullptr;
    MeshData ring;
    std::vector<std::uint64_t> onExit; ///< ids of the bodies switched to the exit half
    std::vector<std::uint64_t> kept;   ///< the next step's onExit, kept for its storage
    glm::vec2 centre{0.0f};
    glm::vec2 axisX{1.0f, 0.0f}; ///< the loop's own x direction in the world
    bool framed = false;
};

} // namespace tf
