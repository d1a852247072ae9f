#pragma once
/// Thumbnails: pictures of bikes and items for the garage lists, rendered from their templates
/// (the model as it is mounted: a bike with the equipped rider, helmet and wheels) and kept by
/// kind and ID until Clear(). Without a renderer that can read pixels, without the template, or
/// for a bike where the engine has no physics world, the picture is a plain placeholder sprite,
/// so a list always has something to show. Main thread; the engine must outlive it.

#include "data/catalogue/CarModel.h"
#include "data/catalogue/CustomModel.h"
#include "render/Thumbnail.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace tf {
class Engine;
struct Sprite;
} // namespace tf

namespace Pellam {

class Thumbnails {
public:
    explicit Thumbnails(tf::Engine& engine, tf::ThumbnailDef def = DefaultLook());

    std::shared_ptr<const tf::Sprite> Bike(const CarModel& bike);
    /// A rider, helmet or wheel (any item with a template in Source).
    std::shared_ptr<const tf::Sprite> Item(const CustomModel& item);
    /// Forgets every picture (after the equipped items changed, bike pictures show old ones).
    void Clear() { cache.clear(); }
    /// The picture shown when nothing could be rendered.
    static std::shared_ptr<const tf::Sprite> Placeholder();
    static tf::ThumbnailDef DefaultLook();

private:
    using Key = std::pair<int, std::int32_t>; ///< kind (0: bike, else CUSTOM_TYPE), ID
    std::shared_ptr<const tf::Sprite> Render(Key key, const TemplateRef& source, bool needsPhysics);

    tf::Engine& engine;
    tf::ThumbnailDef look;
    std::map<Key, std::shared_ptr<const tf::Sprite>> cache;
};

} // namespace Pellam
