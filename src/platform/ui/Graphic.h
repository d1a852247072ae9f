#pragma once
/// Graphic: a component that draws into its object's rectangle (Image, Text) and, with raycastTarget,
/// takes touches there. The drawn colour is `color` times the tint a Selectable sets for its state.
/// Adds a RectTransform to its object when there is none.

#include "engine/Component.h"

#include <glm/glm.hpp>

namespace tf {

class RectTransform;
class UiMeshBuilder;

/// What a graphic may need to know while it fills its geometry.
struct UiDrawContext {
    float canvasScale = 1.0f;  ///< pixels per canvas unit (text rasterises at this size)
    double unscaledTime = 0.0; ///< seconds (blinking carets)
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    glm::vec4 tint() const { return tintColor; }
    void SetTint(glm::vec4 value) { tintColor = value; }
    glm::vec4 drawColor() const { return color * tintColor; }

    /// Appends this graphic's triangles in local space (origin at the pivot).
    virtual void Populate(UiMeshBuilder& mesh, const UiDrawContext& context) = 0;

protected:
    void Awake() override;

private:
    glm::vec4 tintColor{1.0f};
};

} // namespace tf
