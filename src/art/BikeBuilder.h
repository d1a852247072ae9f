#pragma once
/// BikeBuilder: the visual parts of a bike, built from its BikeArt. Only meshes and nodes: the
/// rig owns the bodies and moves these nodes. Nodes under the root, in rig space at rest:
///
///   Chassis          origin (0, 0, 0); frame, engine, seat, handlebar and the fork's upper tubes
///     Body           origin (0, 0, 0); the painted parts (its material colour is the body colour)
///   Fork             origin at the front axle; the fork's lower legs and axle. Keep it at the front
///                    wheel's centre with the chassis' rotation: its legs slide in the upper tubes.
///   Swingarm         origin at the swingarm pivot; the arm reaches the back axle at rest. Keep it
///                    on the pivot and turn it about z so that its end stays on the back axle.
///   FrontWheel       origin at the front axle, rotation free (spin it with the wheel body)
///     Mount          a wheel mount, scaled so a wheel model of kWheelRadius gets the bike's radius.
///                    Quads have two per axle: "MountNear" (z < 0, towards the camera) and "MountFar".
///   BackWheel        origin at the back axle, the same
///   Rider            origin (0, 0, 0); where the rider model goes
///
/// Every node starts with identity rotation, so local frames are the rig's axes at rest.

#include "art/BikeArt.h"
#include "render/Mesh.h"

#include <vector>

namespace tf {
class MeshRenderer;
class SceneObject;
struct BikeRigDef;
} // namespace tf

namespace Pellam {

/// The bike's meshes, each in the frame of its node.
struct BikeMeshes {
    tf::Mesh chassis;
    tf::Mesh body;
    tf::Mesh fork;
    tf::Mesh swingarm;
};

BikeMeshes BuildBikeMeshes(const BikeArt& art);

struct BikeParts {
    tf::SceneObject* chassis = nullptr;
    tf::MeshRenderer* body = nullptr; ///< the painted mesh (the body colour's renderer)
    tf::SceneObject* fork = nullptr;
    tf::SceneObject* swingarm = nullptr;
    tf::SceneObject* frontWheel = nullptr;
    tf::SceneObject* backWheel = nullptr;
    std::vector<tf::SceneObject*> frontMounts;
    std::vector<tf::SceneObject*> backMounts;
    tf::SceneObject* rider = nullptr;
};

/// Adds the nodes above under `root` (which may be a template being built). `paint` colours Body.
BikeParts BuildBike(tf::SceneObject& root, const BikeArt& art, Rgba paint);

/// The rig build that matches this look: wheel positions and radii, the fork's travel direction.
/// Everything else is kept from `base`.
tf::BikeRigDef RigDefFor(const BikeArt& art, const tf::BikeRigDef& base);

} // namespace Pellam
