#pragma once
/// UIGarageCustomize: the four customize tabs of the garage screen (bikes, riders, helmets, wheels),
/// each a scrolling list of tiles that follows the showroom's state. A list is filled the first time
/// its tab opens, its tiles popping in 0.1 s apart; opening a full list again replays the pop-in and
/// creates nothing. The tile of the thing on show is highlighted. Tile i of a list shows the entry
/// with ID i + 1; tiles are kept for the life of the screen.

#include "data/records/Enums.h"
#include "engine/Engine.h"
#include "garage/GarageCustomizeLists.h"

#include <cstdint>
#include <vector>

namespace tf {
class SceneObject;
class Transform;
} // namespace tf

namespace Pellam {

class GarageController;
class UIListItem;
struct CustomModel;
struct PlayerModel;

class UIGarageCustomize : public tf::Component, public GarageCustomizeLists {
public:
    /// Seconds between the pop-ins of neighbouring tiles.
    static constexpr float kPopInStagger = 0.1f;

    tf::Template UIItemPrefab;                 ///< the tile; its root carries a UIListItem
    std::vector<tf::SceneObject*> UIListItem;  ///< the four list views (scroll views)
    std::vector<tf::Transform*> UIListContent; ///< their content nodes, parents of the tiles
    tf::Transform* Buttons = nullptr;          ///< the four tabs; each one's first child marks it selected
    CUSTOMIZE_SELECT currentState = CUSTOMIZE_SELECT::Car;
    std::int32_t currentCarId = 0;
    std::int32_t currentItemId = 0;
    PlayerModel* _player = nullptr;
    float duration = 0.3f; ///< seconds of one tile's pop-in

    ~UIGarageCustomize() override;

    /// The tabs' handler: asks the showroom for the state.
    void ChangeGarageState(CUSTOMIZE_SELECT newState);
    void OnChangeState(CUSTOMIZE_SELECT newState, bool force = false);
    /// Marks the tab, shows its list and fills or refreshes it.
    void SelectCustomize(CUSTOMIZE_SELECT index);
    void OnCarLoaded(std::int32_t carId);
    void OnCustomLoaded(const CustomModel& model);

    tf::ScrollRect* ListView(int list) override;
    tf::Transform* ListContent(int list) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillList(int list);
    Pellam::UIListItem* Tile(int list, std::size_t index) const;
    void PopIn(tf::Transform& tile, std::size_t index);
    void FocusTile(int list, std::int32_t id);

    GarageController* garage = nullptr; ///< the showroom whose events this screen listens to
};

} // namespace Pellam
