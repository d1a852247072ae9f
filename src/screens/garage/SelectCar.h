#pragma once
/// SelectCar: a plain bike tile: the thumbnail, white while the bike is owned and grey while it is
/// locked, with a lock icon; tapping it shows the bike in the showroom.

#include "engine/Component.h"

namespace tf {
class Image;
}

namespace Pellam {

struct CarModel;
struct PlayerModel;

class SelectCar : public tf::Component {
public:
    tf::Image* carThumb = nullptr;
    tf::Image* carLock = nullptr;
    CarModel* currentCar = nullptr; ///< an entry of the data service's catalogue
    PlayerModel* _player = nullptr;

    void SetData(CarModel& carModel);
    void OnClickCar();
    void ReloadData();
};

} // namespace Pellam
