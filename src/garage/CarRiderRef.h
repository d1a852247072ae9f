#pragma once
/// CarRiderRef: on the root of every rider template, the rider model's ten bone nodes, named as the
/// rig's rider-bone fields.

#include "engine/Component.h"

namespace tf {
class Transform;
}

namespace Pellam {

class CarRiderRef : public tf::Component {
public:
    tf::Transform* HeadBone = nullptr;
    tf::Transform* TorsoBone = nullptr;
    tf::Transform* RightUpperArmBone = nullptr;
    tf::Transform* RightLowerArmBone = nullptr;
    tf::Transform* RightUpperLegBone = nullptr;
    tf::Transform* RightLowerLegBone = nullptr;
    tf::Transform* LeftUpperArmBone = nullptr;
    tf::Transform* LeftLowerArmBone = nullptr;
    tf::Transform* LeftUpperLegBone = nullptr;
    tf::Transform* LeftLowerLegBone = nullptr;
};

} // namespace Pellam
