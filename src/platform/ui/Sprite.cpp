/*
 * Builds shared sprites over CPU images: from a given image, or from white pixels generated here.
 * Both generators fill an ImageData and pass it to FromImage, which makes the rectangle span the
 * whole image. Rounded corners are cut in alpha alone, so the colour under them stays white for
 * tinting.
 */
#include "ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace tf {

std::shared_ptr<const Sprite> Sprite::FromImage(std::shared_ptr<const ImageData> image, std::string name,
                                                glm::vec4 border) {
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // The size is read before the image is moved into the sprite on the next line.
    sprite->rect = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    sprite->texture = std::move(image);
    sprite->border = border;
    sprite->name = std::move(name);
    return sprite;
}

// Divides both corners by the texture size: x from 16 to 32 in a texture 64 wide gives 0.25 to
// 0.5. Without a usable texture the full range is returned, which avoids dividing by zero.
Rect Sprite::uv() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
    const glm::vec2 size(static_cast<float>(texture->width), static_cast<float>(texture->height));
    return Rect::MinMax(rect.min() / size, rect.max() / size);
}

std::shared_ptr<const Sprite> MakeWhiteSprite() {
    auto image = std::make_shared<ImageData>();
    image->width = image->height = 4;
    image->rgba.assign(4 * 4 * 4, 255);
    return Sprite::FromImage(std::move(image), "White");
}

std::shared_ptr<const Sprite> MakeRoundedRectSprite(int size, int radius) {
    size = std::max(size, 1);
    // At most half the size, so r never exceeds size - r, as the clamps below require.
    radius = std::clamp(radius, 0, size / 2);
    auto image = std::make_shared<ImageData>();
    image->width = image->height = size;
    image->rgba.assign(static_cast<std::size_t>(size * size * 4), 255);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the nearest corner centre, measured at the pixel centre.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, r, static_cast<float>(size) - r);
            const float cy = std::clamp(py, r, static_cast<float>(size) - r);
            // With size 8 and radius 4, pixel (1, 0) has its centre at (1.5, 0.5), 4.30 from the
            // corner centre (4, 4): outside is 0.30, coverage 0.20 and alpha 51.
            const float outside = std::hypot(px - cx, py - cy) - r;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            image->rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    return Sprite::FromImage(std::move(image), "RoundedRect", glm::vec4(static_cast<float>(radius)));
}

} // namespace tf
