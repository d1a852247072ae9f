#pragma once
/// LoopingSupportBuilder: the steel frame a looping stands on, all of it behind the riding surface
/// (z beyond the loop's depth) and outside its circle, so nothing comes between the bike and the
/// track. On each side a lattice tower (a column under the ring's side and a raking leg from its
/// upper quarter, tied and cross-braced) and a short post under the lower arc, every foot on a
/// concrete footing, and a ring along the riding surface's far edge that the frame carries. Legs
/// reach straight down to the ground under them, however far (a canyon floor under a gap). Visual
/// only: the same inputs give the same mesh.

#include "art/MeshBuilder.h"
#include "art/ThemeArt.h"
#include "kits/track/LoopingKit.h"

#include <functional>
#include <glm/mat4x4.hpp>
#include <optional>
#include <vector>

namespace Pellam {

/// The looping's own colours: the bright face of the ring and its dark riding surface.
inline constexpr Rgba kLoopingFace{0.96f, 0.45f, 0.12f, 1};
inline constexpr Rgba kLoopingTrack{0.55f, 0.53f, 0.58f, 1};

/// The ground's height at world x, if there is ground there.
using GroundAt = std::function<std::optional<float>(float x)>;

struct SupportMember {
    glm::vec2 from{0.0f}, to{0.0f}; ///< world x-y; a leg ends on the ground at `to`
    bool leg = false;               ///< a load-bearing leg (thicker, orange), else a tie or brace
};

struct LoopingSupportPlan {
    std::vector<SupportMember> members;
    std::vector<glm::vec2> feet; ///< where the legs stand, on the ground
    int unsupported = 0;         ///< legs left out: no ground under them, or ground up to their top
    float zFront = 0, zBack = 0; ///< the frame's extent into the screen
};

/// The frame of a looping of `def` placed by `loop` (its origin at the circle's lowest point).
LoopingSupportPlan PlanLoopingSupports(const tf::LoopingDef& def, const glm::mat4& loop,
                                       const GroundAt& ground);

/// The planned frame as one mesh in world space (renderer winding, vertex colours; a white lit
/// material): members, footings in the theme's stone, and the back ring.
tf::Mesh BuildLoopingSupports(const LoopingSupportPlan& plan, const tf::LoopingDef& def,
                              const glm::mat4& loop, const ThemeArt& theme);

} // namespace Pellam
