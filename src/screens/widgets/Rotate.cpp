/*
 * Update writes all three angles from the stored field, so outside rotations are overwritten.
 */
#include "screens/widgets/Rotate.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace Pellam {

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * time().deltaTime;
    transform().SetEulerAngles(angle);
}

} // namespace Pellam
