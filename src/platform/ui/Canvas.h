#pragma once
/// Canvas: the root of a screen-space UI tree (put it on a root object). Every frame the UI system
/// sizes it to the screen: its rectangle covers the screen in canvas units, and its Transform maps
/// canvas units to screen pixels (origin bottom-left). Canvases draw in sortingOrder, then root order.

#include "engine/Component.h"

#include <glm/glm.hpp>

namespace tf {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    /// Pixels per canvas unit when there is no CanvasScaler on the object.
    float scaleFactor = 1.0f;

    /// The scale applied at the last refresh.
    float appliedScale() const { return applied; }
    /// Fits the canvas to the current screen size (AppInfo) now.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    float applied = 1.0f;
};

/// CanvasScaler: scales a canvas with the screen size so a layout made for `referenceResolution`
/// fits. matchWidthOrHeight 0 follows the width, 1 the height, between blends logarithmically.
class CanvasScaler : public Component {
public:
    glm::vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    float ScaleFactor(glm::vec2 screenSize) const;
};

} // namespace tf
