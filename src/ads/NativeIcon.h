#pragma once
/// The native advert's icon brought to size: an icon with a side over the largest allowed is
/// resampled (bilinear) to floor(w / h x largest) x largest; smaller ones are used as they are.

#include "render/DrawList2D.h"

#include <glm/vec2.hpp>

namespace Pellam::NativeIcon {

/// The size an icon of `size` pixels is shown at.
glm::ivec2 SizeFor(glm::ivec2 size, int largest);
/// `image` resampled to `width` x `height` (RGBA8; other formats come back unchanged).
tf::ImageData Resize(const tf::ImageData& image, int width, int height);

} // namespace Pellam::NativeIcon
