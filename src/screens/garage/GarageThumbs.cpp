#include "screens/garage/GarageThumbs.h"

#include "data/catalogue/CarModel.h"
#include "data/catalogue/CustomModel.h"
#include "ui/Sprite.h"

#include <glm/glm.hpp>

namespace Pellam {

namespace {

/// A soft light disc on a clear ground, so a missing picture still reads as a tile's subject.
std::shared_ptr<const tf::Sprite> Placeholder(int width, int height) {
    auto image = std::make_shared<tf::ImageData>();
    image->width = width;
    image->height = height;
    image->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const glm::vec2 centre(width / 2.0f, height / 2.0f);
    const float radius = 0.42f * static_cast<float>(std::min(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre);
            const float alpha = glm::clamp(radius - d, 0.0f, 1.0f) * 0.35f;
            std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(alpha * 255);
        }
    return tf::Sprite::FromImage(std::move(image), "ThumbPlaceholder");
}

} // namespace

std::shared_ptr<const tf::Sprite> ThumbOf(const CarModel&) {
    static const auto bike = Placeholder(600, 400);
    return bike;
}

std::shared_ptr<const tf::Sprite> ThumbOf(const CustomModel& item) {
    static const auto rider = Placeholder(200, 200);
    static const auto part = Placeholder(560, 560);
    return item.Type == CUSTOM_TYPE::CHARACTER ? rider : part;
}

} // namespace Pellam
