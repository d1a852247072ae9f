#pragma once
/// BuildBikeRig: fills `root` (typically inside a bike template's builder, before it wakes) with a
/// BikeRig, its Bike part and RiderBones, and the child objects of the physics: "Chassis",
/// "FrontWheel", "BackWheel", and under "Rider" one object per bone named as RiderBone ("Head",
/// "Torso", "RightUpperArm", ...). The rider's head and torso carry the triggers that report rider
/// contacts. Visual nodes may be added under any of these objects afterwards. The engine needs a
/// PhysicsWorld. All parts share one collision group, so the bike never touches its own rider.

#include "kits/bike/BikeRigDef.h"

namespace tf {

class BikeRig;
class SceneObject;

BikeRig& BuildBikeRig(SceneObject& root, const BikeRigDef& def = {});

/// Where BuildBikeRig puts the "Chassis" object in the root's frame at rest (its rotation is 0).
glm::vec2 ChassisOrigin(const BikeDef& bike);

/// The name of a bone's object under "Rider".
const char* RiderBoneName(RiderBone bone);

} // namespace tf
