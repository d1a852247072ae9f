#pragma once
/// Sprite: a rectangle of a CPU image (texture pixels, origin bottom-left) with an optional 9-slice
/// border (left, bottom, right, top, in texture pixels). Sprites are shared and immutable; compare
/// them by pointer.

#include "render/DrawList2D.h"
#include "ui/Rect.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace tf {

struct Sprite {
    std::shared_ptr<const ImageData> texture;
    Rect rect;
    glm::vec4 border{0.0f};
    std::string name;

    /// The whole image as one sprite; nullptr for an empty image.
    static std::shared_ptr<const Sprite> FromImage(std::shared_ptr<const ImageData> image,
                                                   std::string name = {}, glm::vec4 border = glm::vec4(0.0f));
    glm::vec2 size() const { return rect.size(); }
    /// rect in texture coordinates (0..1).
    Rect uv() const;
};

/// A small opaque white sprite (tints to any colour).
std::shared_ptr<const Sprite> MakeWhiteSprite();
/// A white rounded rectangle of `size` x `size` pixels with anti-aliased corners of `radius` pixels and
/// a 9-slice border of `radius`, so it stretches to any panel or button.
std::shared_ptr<const Sprite> MakeRoundedRectSprite(int size, int radius);

} // namespace tf
