/*
 * Works out an icon's display size and resamples RGBA pixels to a given size, blending the four
 * source pixels nearest each target pixel's centre.
 */
#include "ads/NativeIcon.h"

#include <algorithm>
#include <cmath>

namespace Pellam::NativeIcon {

glm::ivec2 SizeFor(glm::ivec2 size, int largest) {
    if (size.x <= 0 || size.y <= 0 || (size.x <= largest && size.y <= largest)) return size;
    // The height becomes `largest` and the width follows the aspect: 200 x 400 with 100 gives 50 x
    // 100. The minimum of 1 keeps a very thin icon, such as 1 x 400, from rounding down to no
    // width.
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    return {std::max(1, static_cast<int>(std::floor(aspect * static_cast<float>(largest)))), largest};
}

tf::ImageData Resize(const tf::ImageData& image, int width, int height) {
    if (image.format != tf::PixelFormat::Rgba8 || image.width <= 0 || image.height <= 0 || width <= 0 ||
        height <= 0)
        return image;
    tf::ImageData out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    auto at = [&image](int x, int y, int c) {
        // Edge pixels repeat outwards, as samples can fall one pixel outside the image.
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        return static_cast<float>(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c]);
    };
    for (int y = 0; y < height; ++y) {
        // Maps pixel centres, not corners: halving 4 rows puts row 0 at 0.5 * 4 / 2 - 0.5 = 0.5,
        // an even blend of source rows 0 and 1.
        const float sy =
            (static_cast<float>(y) + 0.5f) * static_cast<float>(image.height) / static_cast<float>(height) -
            0.5f;
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float sx =
                (static_cast<float>(x) + 0.5f) * static_cast<float>(image.width) / static_cast<float>(width) -
                0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - static_cast<float>(x0);
            for (int c = 0; c < 4; ++c) {
                const float top = at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx;
                const float bottom = at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx;
                out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return out;
}

} // namespace Pellam::NativeIcon
