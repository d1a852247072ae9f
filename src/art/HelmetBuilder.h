#pragma once
/// HelmetBuilder: a helmet model in the helmet node's frame (origin at the head's centre, facing
/// +x). BuildHelmet puts one mesh renderer on `root`, the object mounted on the rider's Helmet node.

#include "art/HelmetArt.h"
#include "render/Mesh.h"

namespace tf {
class SceneObject;
}

namespace Pellam {

/// The shell's inner clearance: any head up to this radius stays inside.
inline constexpr float kHelmetHeadRoom = 0.125f;

tf::Mesh BuildHelmetMesh(const HelmetArt& art);
void BuildHelmet(tf::SceneObject& root, const HelmetArt& art);

} // namespace Pellam
