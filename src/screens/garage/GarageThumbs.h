#pragma once
/// GarageThumbs: the pictures the garage lists and the unlock offer show for bikes and items,
/// rendered from their models by the showroom's Thumbnails at the pixel size the tiles scale from:
/// bikes 600 x 400, riders 200 x 200, helmets and wheels 560 x 560. One lives on the garage screen
/// (`Instance`); without it, or when a model cannot be rendered, each kind shows a plain
/// placeholder of its size. Main thread.

#include "engine/Component.h"

#include <memory>

namespace tf {
struct Sprite;
}

namespace Pellam {

class Thumbnails;
struct CarModel;
struct CustomModel;

class GarageThumbs : public tf::Component {
public:
    static inline GarageThumbs* Instance = nullptr;

    GarageThumbs();
    ~GarageThumbs() override;
    /// Forgets the pictures (bike pictures show the items mounted when they were made).
    void Clear();

    std::unique_ptr<Thumbnails> bikes, riders, parts;

protected:
    void Awake() override;
    void OnDestroy() override;
};

std::shared_ptr<const tf::Sprite> ThumbOf(const CarModel& car);
std::shared_ptr<const tf::Sprite> ThumbOf(const CustomModel& item);

} // namespace Pellam
