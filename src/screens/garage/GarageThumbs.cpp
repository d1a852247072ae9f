#include "screens/garage/GarageThumbs.h"

#include "data/catalogue/CarModel.h"
#include "data/catalogue/CustomModel.h"
#include "engine/Engine.h"
#include "garage/Thumbnails.h"
#include "ui/Sprite.h"

#include <glm/glm.hpp>

namespace Pellam {

namespace {

constexpr glm::ivec2 kBikeSize{600, 400};
constexpr glm::ivec2 kRiderSize{200, 200};
constexpr glm::ivec2 kPartSize{560, 560};

/// A soft light disc on a clear ground, so a missing picture still reads as a tile's subject.
std::shared_ptr<const tf::Sprite> Placeholder(glm::ivec2 size) {
    auto image = std::make_shared<tf::ImageData>();
    image->width = size.x;
    image->height = size.y;
    image->rgba.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    const glm::vec2 centre = glm::vec2(size) / 2.0f;
    const float radius = 0.42f * static_cast<float>(std::min(size.x, size.y));
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre);
            std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(glm::clamp(radius - d, 0.0f, 1.0f) * 90);
        }
    image->version = 1;
    return tf::Sprite::FromImage(std::move(image), "ThumbPlaceholder");
}

std::unique_ptr<Thumbnails> Maker(tf::Engine& engine, glm::ivec2 size) {
    tf::ThumbnailDef look = Thumbnails::DefaultLook();
    look.size = size;
    return std::make_unique<Thumbnails>(engine, look);
}

/// The showroom's picture, or the sized placeholder where it has none.
std::shared_ptr<const tf::Sprite> OrPlaceholder(std::shared_ptr<const tf::Sprite> made, glm::ivec2 size) {
    static const auto bike = Placeholder(kBikeSize), rider = Placeholder(kRiderSize),
                      part = Placeholder(kPartSize);
    if (made && made != Thumbnails::Placeholder()) return made;
    return size == kBikeSize ? bike : size == kRiderSize ? rider : part;
}

} // namespace

GarageThumbs::GarageThumbs() = default;

GarageThumbs::~GarageThumbs() {
    if (Instance == this) Instance = nullptr;
}

void GarageThumbs::Awake() {
    Instance = this;
    bikes = Maker(engine(), kBikeSize);
    riders = Maker(engine(), kRiderSize);
    parts = Maker(engine(), kPartSize);
}

void GarageThumbs::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GarageThumbs::Clear() {
    for (auto* maker : {bikes.get(), riders.get(), parts.get()})
        if (maker) maker->Clear();
}

std::shared_ptr<const tf::Sprite> ThumbOf(const CarModel& car) {
    GarageThumbs* thumbs = GarageThumbs::Instance;
    return OrPlaceholder(thumbs && thumbs->bikes ? thumbs->bikes->Bike(car) : nullptr, kBikeSize);
}

std::shared_ptr<const tf::Sprite> ThumbOf(const CustomModel& item) {
    GarageThumbs* thumbs = GarageThumbs::Instance;
    const bool rider = item.Type == CUSTOM_TYPE::CHARACTER;
    Thumbnails* maker = thumbs ? (rider ? thumbs->riders : thumbs->parts).get() : nullptr;
    return OrPlaceholder(maker ? maker->Item(item) : nullptr, rider ? kRiderSize : kPartSize);
}

} // namespace Pellam
