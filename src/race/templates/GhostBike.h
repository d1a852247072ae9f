#pragma once
/// The ghost bike templates ("Bikes/DirtSproutGhost", the catalogue's CarGhost): a see-through copy
/// of the bike with the player's rider, helmet and wheels, with no physics, no sound and nothing
/// that collides. The template's root is the chassis: the ghost replays the chassis' recorded poses
/// and the model sits under it where the rig keeps it. Where nothing draws the root stays empty.
///
/// Being see-through, the ghost shows no fine detail: its model is a coarser copy of the bike's
/// (small parts gone, round ones with fewer sides), baked into a few meshes once per look and shared
/// by every ghost of that look, so the opponents cost a fraction of the player's bike.

#include "art/BikeModel.h"
#include "render/StaticMeshBake.h"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace tf {
class SceneObject;
struct RiderDef;
} // namespace tf

namespace Pellam {

/// How see-through the ghost is (its surfaces' alpha).
inline constexpr float kGhostAlpha = 0.4f;
/// The edge in metres of the cells the ghost model's vertices are merged in.
inline constexpr float kGhostDetail = 0.1f;

/// The ghost surfaces of one bike template, remade only when the look asked for changes.
class GhostModel {
public:
    /// The surfaces of `look` (built under `scratch`, which is left as it was).
    const std::vector<tf::BakedSurface>& Surfaces(tf::SceneObject& scratch, const ArtLibrary& art,
                                                  const BikeLook& look, const tf::RiderDef& pose);

private:
    std::optional<BikeLook> builtLook;
    std::vector<tf::BakedSurface> surfaces;
};

/// `chassisOrigin`: where the rig of this bike has its chassis at rest (tf::ChassisOrigin).
void BuildGhostBike(tf::SceneObject& root, GhostModel& model, const ArtLibrary& art, const BikeLook& look,
                    const tf::RiderDef& pose, glm::vec2 chassisOrigin);

} // namespace Pellam
