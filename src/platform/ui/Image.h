#pragma once
/// Image: draws a sprite (or plain colour without one) in its rectangle: stretched (Simple), as a
/// 9-slice (Sliced, using the sprite's border) or partly (Filled, by fillAmount 0..1).
/// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
/// 2 top, 3 left.

#include "ui/Graphic.h"
#include "ui/Sprite.h"

#include <memory>

namespace tf {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    /// Drawn instead of `sprite` while set (a button's pressed or disabled look).
    std::shared_ptr<const Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    /// Sliced borders are drawn at border pixels / this, in canvas units.
    float pixelsPerUnitMultiplier = 1.0f;

    const std::shared_ptr<const Sprite>& activeSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }
    /// Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

    void Populate(UiMeshBuilder& mesh, const UiDrawContext& context) override;

private:
    void PopulateSimple(UiMeshBuilder& mesh, const Rect& area) const;
    void PopulateSliced(UiMeshBuilder& mesh, const Rect& area) const;
    void PopulateFilled(UiMeshBuilder& mesh, const Rect& area) const;
    void PopulateRadial(UiMeshBuilder& mesh, const Rect& area, const Rect& uv) const;
};

} // namespace tf
