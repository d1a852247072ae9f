/*
 * Turns a template into a sprite by instantiating it under a temporary object, rendering it once
 * and destroying it again. Bike and Item both go through Render, which keeps the result by kind
 * and ID. Placeholders are kept too, so a picture that failed is not tried again until Clear. Look
 * gives the size for rendered pictures and placeholders alike. Rendered bytes are counted per
 * instance and in a total shared by all instances.
 */
#include "garage/Thumbnails.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/bike/BikeRig.h"
#include "physics/PhysicsWorld.h"
#include "render/Renderer.h"
#include "ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Pellam {
namespace {

// Far below the showroom, so no scene camera sees the copy during the frame it lingers.
constexpr glm::vec3 kStudio{0.0f, -500.0f, 0.0f};

std::shared_ptr<const tf::Sprite> MakePlaceholder(glm::ivec2 size) {
    auto image = std::make_shared<tf::ImageData>();
    image->width = size.x;
    image->height = size.y;
    image->rgba.assign(static_cast<std::size_t>(size.x * size.y * 4), 0);
    // A soft grey disc: reads as "picture missing" on light and dark tiles alike.
    const glm::vec2 centre = glm::vec2(size) * 0.5f;
    // The shorter side sets the radius so the disc fits: at 160 x 160 it is 67.2 pixels, which
    // leaves a margin of 12.8 on each side.
    const float radius = static_cast<float>(std::min(size.x, size.y)) * 0.42f;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Distance from the pixel's centre to the rim, positive inside. Clamping it to 0..1
            // gives a rim one pixel wide: half a pixel inside yields alpha 100, one pixel or more
            // yields 200, and outside yields 0.
            const float edge = radius - glm::distance(glm::vec2(x, y) + 0.5f, centre);
            std::uint8_t* px = &image->rgba[static_cast<std::size_t>((y * size.x + x) * 4)];
            px[0] = px[1] = px[2] = 150;
            px[3] = static_cast<std::uint8_t>(std::clamp(edge, 0.0f, 1.0f) * 200.0f);
        }
    image->version = 1;
    return tf::Sprite::FromImage(std::move(image), "ThumbnailPlaceholder");
}

} // namespace

tf::ThumbnailDef Thumbnails::Look(ThumbKind kind) {
    tf::ThumbnailDef def;
    // From the bike's right and a little in front and above: the side the rider's face shows.
    def.viewDirection = glm::normalize(glm::vec3(-0.45f, -0.3f, 1.0f));
    switch (kind) {
    case ThumbKind::Bike:
        def.size = {512, 320};
        break;
    case ThumbKind::Rider:
        def.size = {160, 160};
        break;
    default:
        def.size = {512, 512};
        break;
    }
    if (kind == ThumbKind::Wheel)
        def.viewDirection = glm::normalize(glm::vec3(-0.3f, -0.1f, 1.0f)); // near face-on
    return def;
}

ThumbKind Thumbnails::KindOf(CUSTOM_TYPE type) {
    switch (type) {
    case CUSTOM_TYPE::CHARACTER:
        return ThumbKind::Rider;
    case CUSTOM_TYPE::HELMET:
        return ThumbKind::Helmet;
    case CUSTOM_TYPE::WHEEL:
        return ThumbKind::Wheel;
    default:
        return ThumbKind::Other;
    }
}

// The map is static, so the sprites are shared by every Thumbnails and survive Clear(). They are
// made on first request and never enter the byte counts.
std::shared_ptr<const tf::Sprite> Thumbnails::Placeholder(ThumbKind kind) {
    static std::map<ThumbKind, std::shared_ptr<const tf::Sprite>> made;
    auto& sprite = made[kind];
    if (!sprite) sprite = MakePlaceholder(Look(kind).size);
    return sprite;
}

// Takes only this instance's share off the common total. Zeroing `bytes` afterwards makes a
// repeated call, such as the one from the destructor, subtract nothing. Sprites already handed out
// stay alive through their own shared pointers.
void Thumbnails::Clear() {
    cache.clear();
    liveBytes -= bytes;
    bytes = 0;
}

std::shared_ptr<const tf::Sprite> Thumbnails::Bike(const CarModel& bike) {
    return Render(ThumbKind::Bike, bike.ID, bike.Source);
}

std::shared_ptr<const tf::Sprite> Thumbnails::Item(const CustomModel& item) {
    return Render(KindOf(item.Type), item.ID, item.Source);
}

std::shared_ptr<const tf::Sprite> Thumbnails::Render(ThumbKind kind, std::int32_t id,
                                                     const TemplateRef& source) {
    const Key key{kind, id};
    // A hit depends on kind and ID alone; a changed `source` under the same ID still returns the
    // earlier picture.
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    std::shared_ptr<const tf::Sprite> sprite;
    tf::Renderer* renderer = engine.FindSystem<tf::Renderer>();
    if (renderer && !renderer->CanRenderToImage()) renderer = nullptr; // headless: placeholders
    const tf::Template* made = engine.resources().LoadTemplate(source);
    // Bike templates build a physics rig: without a world there is nothing to copy.
    if (renderer && made && (kind != ThumbKind::Bike || tf::PhysicsWorld::Find(engine))) {
        tf::SceneObject& studio = engine.CreateObject("ThumbnailStudio");
        studio.transform().SetPosition(kStudio);
        tf::SceneObject& copy = engine.Instantiate(*made, &studio);
        if (auto* rig = copy.GetComponent<tf::BikeRig>()) rig->SetSimulated(false);
        if (std::optional<tf::ImageData> image = tf::RenderThumbnail(*renderer, copy, Look(kind))) {
            // The size must be read before the move below empties the image. A 512 x 320 bike
            // picture at four bytes per pixel adds 655,360 bytes.
            bytes += image->rgba.size();
            liveBytes += image->rgba.size();
            image->releaseAfterUpload = true; // drawn from the GPU copy only
            sprite = tf::Sprite::FromImage(std::make_shared<tf::ImageData>(std::move(*image)),
                                           fmt::format("Thumb {}", source));
        }
        // The destroyed object can linger for the rest of the frame, so it is switched off at
        // once.
        studio.SetActive(false);
        engine.Destroy(studio);
    } else if (!made) {
        tf::Log::Warning(fmt::format("[Garage] no template \"{}\" for a thumbnail", source));
    }
    if (!sprite) sprite = Placeholder(kind);
    cache.emplace(key, sprite);
    return sprite;
}

} // namespace Pellam
