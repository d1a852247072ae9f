#pragma once
/// WheelBuilder: a wheel model around the z axis (the axle), outer radius kWheelRadius. The
/// spokes and tread make its turning visible. BuildWheel puts one mesh renderer on `root`, the
/// object mounted on a bike's wheel Mount.

#include "art/WheelArt.h"
#include "render/Mesh.h"

namespace tf {
class SceneObject;
}

namespace Pellam {

tf::Mesh BuildWheelMesh(const WheelArt& art);
void BuildWheel(tf::SceneObject& root, const WheelArt& art);

} // namespace Pellam
