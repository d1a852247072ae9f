#pragma once
/// Thumbnails: pictures of bikes and items for the garage lists, rendered from their templates
/// (the model as it is mounted: a bike with the equipped rider, helmet and wheels) and kept by
/// kind and ID until Clear(). Without a renderer that can read pixels, without the template, or
/// for a bike where the engine has no physics world, the picture is a placeholder sprite of the
/// same size, so a list always has something to show. Sizes per kind (the lists' native size):
/// bikes 512 x 320, riders 160 x 160, helmets, wheels and other items 512 x 512 pixels.
/// Main thread; the engine must outlive it.

#include "data/catalogue/CarModel.h"
#include "data/catalogue/CustomModel.h"
#include "render/Thumbnail.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace tf {
class Engine;
struct Sprite;
} // namespace tf

namespace Pellam {

enum class ThumbKind { Bike, Rider, Helmet, Wheel, Other };

class Thumbnails {
public:
    explicit Thumbnails(tf::Engine& engine) : engine(engine) {}
    ~Thumbnails() { Clear(); }
    Thumbnails(const Thumbnails&) = delete;
    Thumbnails& operator=(const Thumbnails&) = delete;

    std::shared_ptr<const tf::Sprite> Bike(const CarModel& bike);
    /// A rider, helmet or wheel (any item with a template in Source).
    std::shared_ptr<const tf::Sprite> Item(const CustomModel& item);
    /// Forgets every picture (after the equipped items changed, bike pictures show old ones).
    void Clear();
    /// Pixels of the rendered pictures every Thumbnails keeps (placeholders left out; on the CPU
    /// until first drawn, then on the GPU only), for the memory budget.
    static std::size_t LiveBytes() { return liveBytes; }

    /// Size, framing and background of each kind's pictures.
    static tf::ThumbnailDef Look(ThumbKind kind);
    static ThumbKind KindOf(CUSTOM_TYPE type);
    /// The picture shown when nothing could be rendered (shared, one per kind).
    static std::shared_ptr<const tf::Sprite> Placeholder(ThumbKind kind);

private:
    using Key = std::pair<ThumbKind, std::int32_t>;
    std::shared_ptr<const tf::Sprite> Render(ThumbKind kind, std::int32_t id, const TemplateRef& source);

    tf::Engine& engine;
    std::map<Key, std::shared_ptr<const tf::Sprite>> cache;
    std::size_t bytes = 0; ///< of the rendered pictures in `cache`
    static inline std::size_t liveBytes = 0;
};

} // namespace Pellam
