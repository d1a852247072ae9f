#pragma once
/// The pictures the garage lists and the unlock offer show for bikes and items, at the pixel size
/// the tiles scale from: bikes 600 x 400, riders 200 x 200, helmets and wheels 560 x 560. Until
/// the showroom renders the models, each kind shows a plain placeholder of that size. Main thread.

#include <memory>

namespace tf {
struct Sprite;
}

namespace Pellam {

struct CarModel;
struct CustomModel;

std::shared_ptr<const tf::Sprite> ThumbOf(const CarModel& car);
std::shared_ptr<const tf::Sprite> ThumbOf(const CustomModel& item);

} // namespace Pellam
