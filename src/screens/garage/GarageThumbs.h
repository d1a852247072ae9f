#pragma once
/// GarageThumbs: the pictures the garage lists and the unlock offer show for bikes and items,
/// rendered from their models by the showroom's Thumbnails (bikes 512 x 320 pixels, riders
/// 160 x 160, helmets and wheels 512 x 512: the size the tiles scale from). One lives beside the
/// garage screen (`Instance`); without it each kind shows its placeholder. Main thread.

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

    std::unique_ptr<Thumbnails> pictures;

protected:
    void Awake() override;
    void OnDestroy() override;
};

std::shared_ptr<const tf::Sprite> ThumbOf(const CarModel& car);
std::shared_ptr<const tf::Sprite> ThumbOf(const CustomModel& item);

} // namespace Pellam
