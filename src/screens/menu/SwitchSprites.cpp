/*
 * Paints a toggle picture pixel by pixel and caches it, so requests for the same knob side and
 * track colour share one sprite. Draw stacks four shapes through Blend, with Cover turning the
 * distance to each outline into a soft edge.
 */
#include "screens/menu/SwitchSprites.h"

#include "render/DrawList2D.h"
#include "ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Pellam {

namespace {

constexpr int kWidth = 240, kHeight = 110;

/// Coverage of a signed distance (negative inside) over one pixel.
float Cover(float distance) {
    // A pixel centred on the outline gets 0.5, one half a pixel inside gets 1 and one half a pixel
    // outside gets 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void Blend(std::uint8_t* pixel, glm::vec4 colour, float cover) {
    const float a = colour.a * cover;
    const float under = pixel[3] / 255.0f;
    // Source-over blending with colours not premultiplied by alpha, hence the division by `out`
    // below. Where nothing has been painted yet `out` can be 0, and the test avoids dividing by
    // it.
    const float out = a + under * (1 - a);
    for (int c = 0; c < 3; ++c) {
        const float mixed = out > 0 ? (colour[c] * a + pixel[c] / 255.0f * under * (1 - a)) / out : 0;
        pixel[c] = static_cast<std::uint8_t>(std::lround(mixed * 255));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(out * 255));
}

std::shared_ptr<const tf::Sprite> Draw(bool knobRight, glm::vec4 track) {
    auto image = std::make_shared<tf::ImageData>();
    image->width = kWidth;
    image->height = kHeight;
    image->rgba.assign(static_cast<std::size_t>(kWidth * kHeight * 4), 0);
    // This gives a radius of 51, a knob of 42 and knob centres at x 55 and 185. The rim adds 3 to
    // the radius, reaching 54 of the 55 pixels to the border.
    const float radius = kHeight / 2.0f - 4, knob = radius - 9;
    const float left = radius + 4, right = kWidth - radius - 4, cy = kHeight / 2.0f;
    const float knobX = knobRight ? right : left;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            const float nearestX = std::clamp(p.x, left, right);
            const float pill = glm::length(p - glm::vec2(nearestX, cy)) - radius;
            const float disc = glm::length(p - glm::vec2(knobX, cy)) - knob;
            std::uint8_t* pixel = &image->rgba[static_cast<std::size_t>((y * kWidth + x) * 4)];
            Blend(pixel, {0, 0, 0, 0.5f}, Cover(pill - 3)); // dark rim
            Blend(pixel, track, Cover(pill + 3));
            // A faint disc moved 4 pixels in y, painted before the knob so that just a crescent of
            // it shows.
            Blend(pixel, {0, 0, 0, 0.3f}, Cover(glm::length(p - glm::vec2(knobX, cy - 4)) - knob));
            Blend(pixel, {1, 1, 1, 1}, Cover(disc));
        }
    return tf::Sprite::FromImage(std::move(image), knobRight ? "SwitchRight" : "SwitchLeft");
}

} // namespace

std::shared_ptr<const tf::Sprite> SwitchSprite(bool knobRight, glm::vec4 trackColour) {
    static std::map<std::tuple<bool, float, float, float, float>, std::shared_ptr<const tf::Sprite>> cache;
    // The lookup inserts an empty slot when the look is new, and the reference lets the next line
    // fill it in place.
    auto& sprite = cache[{knobRight, trackColour.r, trackColour.g, trackColour.b, trackColour.a}];
    if (!sprite) sprite = Draw(knobRight, trackColour);
    return sprite;
}

} // namespace Pellam
