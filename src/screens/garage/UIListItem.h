#pragma once
/// UIListItem: one tile of a garage list: the thumbnail of its bike or item, a lock while it is
/// locked, a price badge while it is locked (blueprint cards "4/10" under "BLUEPRINTS", videos
/// "1/3" under "VIDEOS", or the gold price with a coin), and the highlighted background while it
/// is the one on show. Tapping it shows its entry in the showroom.

#include "engine/Component.h"
#include "screens/garage/GarageRules.h"

#include <cstdint>
#include <memory>

namespace tf {
class Image;
class SceneObject;
class Text;
struct Sprite;
} // namespace tf

namespace Pellam {

struct CarModel;
struct CustomModel;
struct PlayerModel;

class UIListItem : public tf::Component {
public:
    tf::Image* BG = nullptr;
    tf::Image* Thumb = nullptr;
    tf::Image* Lock = nullptr;
    tf::SceneObject* Card = nullptr; ///< the price badge
    tf::Text* NumCard = nullptr;
    tf::Image* BadgeIcon = nullptr;            ///< card, video or coin
    tf::Text* BadgeCaption = nullptr;          ///< what the badge's count counts; empty for gold
    std::shared_ptr<const tf::Sprite> BgBlue;  ///< a tile that is not on show
    std::shared_ptr<const tf::Sprite> BgCoban; ///< the tile on show
    float carThumbScale = 0.375f;
    float customThumbScale = 0.3f; ///< helmets and wheels; riders show at 1
    // Entries of the data service's catalogue.
    CarModel* currentCar = nullptr;
    CustomModel* currentCustom = nullptr;
    PlayerModel* _player = nullptr;

    /// Makes this a tile of bike `carId`.
    void SetCarData(std::int32_t carId);
    void SetActiveCar(std::int32_t carId);
    /// Makes this a tile of `item` (a catalogue entry); `current` is the equipped one of its kind.
    void SetCustomData(CustomModel& item, std::int32_t current);
    /// Does nothing on a tile without an item.
    void SetActiveItem(std::int32_t itemId);
    void OnClickCar();

protected:
    void OnEnable() override;

private:
    void OnClickCustom();
    void ShowThumb(const std::shared_ptr<const tf::Sprite>& sprite, float scale);
    void ShowState(std::int32_t id, std::int32_t shownId, const GarageRules::Price& price);
    void ShowBadge(const GarageRules::Price& price);
    void OnTap(void (UIListItem::*handler)());
};

} // namespace Pellam
