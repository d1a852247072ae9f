#include "garage/Thumbnails.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/BikeRig.h"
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

std::shared_ptr<const tf::Sprite> MakePlaceholder() {
    constexpr int kSize = 64;
    auto image = std::make_shared<tf::ImageData>();
    image->width = image->height = kSize;
    image->rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 0);
    // A soft grey disc: reads as "picture missing" on light and dark tiles alike.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
            const float edge = kSize * 0.42f - std::sqrt(dx * dx + dy * dy);
            const float alpha = std::clamp(edge, 0.0f, 1.0f);
            std::uint8_t* px = &image->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
            px[0] = px[1] = px[2] = 150;
            px[3] = static_cast<std::uint8_t>(alpha * 200.0f);
        }
    image->version = 1;
    return tf::Sprite::FromImage(std::move(image), "ThumbnailPlaceholder");
}

} // namespace

Thumbnails::Thumbnails(tf::Engine& engine, tf::ThumbnailDef def) : engine(engine), look(def) {}

tf::ThumbnailDef Thumbnails::DefaultLook() {
    tf::ThumbnailDef def;
    def.size = {192, 192};
    // From the bike's right and a little in front and above: the side the rider's face shows.
    def.viewDirection = glm::normalize(glm::vec3(-0.45f, -0.3f, 1.0f));
    return def;
}

std::shared_ptr<const tf::Sprite> Thumbnails::Placeholder() {
    static const std::shared_ptr<const tf::Sprite> sprite = MakePlaceholder();
    return sprite;
}

std::shared_ptr<const tf::Sprite> Thumbnails::Bike(const CarModel& bike) {
    return Render({0, bike.ID}, bike.Source, true);
}

std::shared_ptr<const tf::Sprite> Thumbnails::Item(const CustomModel& item) {
    return Render({static_cast<int>(item.Type), item.ID}, item.Source, false);
}

std::shared_ptr<const tf::Sprite> Thumbnails::Render(Key key, const TemplateRef& source, bool needsPhysics) {
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    std::shared_ptr<const tf::Sprite> sprite;
    tf::Renderer* renderer = engine.FindSystem<tf::Renderer>();
    const tf::Template* made = engine.resources().LoadTemplate(source);
    if (renderer && made && (!needsPhysics || tf::PhysicsWorld::Find(engine))) {
        tf::SceneObject& studio = engine.CreateObject("ThumbnailStudio");
        studio.transform().SetPosition(kStudio);
        tf::SceneObject& copy = engine.Instantiate(*made, &studio);
        if (auto* rig = copy.GetComponent<tf::BikeRig>()) rig->SetSimulated(false);
        if (std::optional<tf::ImageData> image = tf::RenderThumbnail(*renderer, copy, look))
            sprite = tf::Sprite::FromImage(std::make_shared<const tf::ImageData>(std::move(*image)),
                                           fmt::format("Thumb {}", source));
        studio.SetActive(false);
        engine.Destroy(studio);
    } else if (!made) {
        tf::Log::Warning(fmt::format("[Garage] no template \"{}\" for a thumbnail", source));
    }
    if (!sprite) sprite = Placeholder();
    cache.emplace(key, sprite);
    return sprite;
}

} // namespace Pellam
