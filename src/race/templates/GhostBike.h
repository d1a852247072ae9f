#pragma once
/// The ghost bike templates ("Bikes/DirtSproutGhost", the catalogue's CarGhost): a see-through copy
/// of the bike with the player's rider, helmet and wheels, with no physics, no sound and nothing
/// that collides. The template's root is the chassis: the ghost replays the chassis' recorded poses
/// and the model sits under it where the rig keeps it. Where nothing draws the root stays empty.

#include "art/BikeModel.h"

#include <glm/vec2.hpp>

namespace tf {
class SceneObject;
struct RiderDef;
} // namespace tf

namespace Pellam {

/// How see-through the ghost is (its surfaces' alpha).
inline constexpr float kGhostAlpha = 0.4f;

/// `chassisOrigin`: where the rig of this bike has its chassis at rest (tf::ChassisOrigin).
void BuildGhostBike(tf::SceneObject& root, const ArtLibrary& art, const BikeLook& look,
                    const tf::RiderDef& pose, glm::vec2 chassisOrigin);

} // namespace Pellam
