#pragma once
/// UiBoxCollider: a touch area of `size` centred on the object's pivot plus `offset` (local units),
/// hit like a graphic of its object without drawing anything. Adds a RectTransform when missing.

#include "engine/Component.h"

#include <glm/glm.hpp>

namespace tf {

class UiBoxCollider : public Component {
public:
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 offset{0.0f};

protected:
    void Awake() override;
};

} // namespace tf
