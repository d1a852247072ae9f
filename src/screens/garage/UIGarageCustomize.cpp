/*
 * Shows one of four tile lists at a time and keeps its tiles in step with the showroom. A tab
 * press only asks the GarageController for a state; the screen moves when the event comes back
 * through OnChangeState, and SelectCustomize and FillList then build missing tiles or refresh
 * those already there. Load events update the remembered IDs and the highlights without creating
 * tiles. One list index, the state's value minus one, addresses the tab, the view, its content
 * node and the totals.
 */
#include "screens/garage/UIGarageCustomize.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "garage/GarageController.h"
#include "screens/garage/UIListItem.h"
#include "ui/ScrollViewFocus.h"
#include "tween/TweenManager.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollRect.h"

namespace Pellam {

namespace {

constexpr int kLists = 4;
constexpr float kFocusSpeed = 5;

// The lists lean on the enum's numbering: Car must give 0, Char 1, Helmet 2 and Wheel 3, the order
// of the arrays in FillList. A value of 0 gives -1, which selects no tab and which ListContent
// refuses.
int ListOf(CUSTOMIZE_SELECT state) {
    return static_cast<int>(state) - 1;
}

} // namespace

UIGarageCustomize::~UIGarageCustomize() {
    // Another screen may hold the slot, so it is cleared only if it still names this one.
    // OnDisable does not clear it.
    if (GarageController::Instance && GarageController::Instance->_uiGarageCustomize == this)
        GarageController::Instance->_uiGarageCustomize = nullptr;
}

void UIGarageCustomize::OnEnable() {
    garage = GarageController::Instance;
    if (garage) {
        garage->OnStateChange.Add([this](CUSTOMIZE_SELECT state, bool force) { OnChangeState(state, force); },
                                  this);
        garage->OnCarLoaded.Add([this](int carId) { OnCarLoaded(carId); }, this);
        garage->OnCustomLoaded.Add([this](const CustomModel& item) { OnCustomLoaded(item); }, this);
        if (!garage->_uiGarageCustomize) garage->_uiGarageCustomize = this;
    }
    if (DataManager::Instance && DataManager::Instance->dataLoaded) {
        _player = &DataManager::Instance->_player;
        // A showroom loaded while this screen was away (after a race) showed its bike unheard.
        currentCarId = garage && garage->CurrentCar ? garage->CurrentCar->ID : _player->currentCar;
        currentState = CUSTOMIZE_SELECT::Car;
        SelectCustomize(CUSTOMIZE_SELECT::Car);
    }
    // The screen reopens on the bike tab (the purchase panel too): the showroom follows, or its
    // old tab would stay selected there and pressing that tab again would do nothing.
    if (garage && garage->currentState != CUSTOMIZE_SELECT::None &&
        garage->currentState != CUSTOMIZE_SELECT::Car)
        garage->ChangeState(CUSTOMIZE_SELECT::Car);
}

void UIGarageCustomize::OnDisable() {
    if (garage && garage == GarageController::Instance) {
        garage->OnStateChange.RemoveAll(this);
        garage->OnCarLoaded.RemoveAll(this);
        garage->OnCustomLoaded.RemoveAll(this);
    }
    garage = nullptr;
    // Pop-ins end now: their tiles may go away with the screen.
    for (tf::Transform* content : UIListContent)
        if (content)
            for (std::size_t i = 0; i < content->childCount(); ++i)
                engine().tweens().KillTarget(&content->GetChild(i), true);
}

void UIGarageCustomize::ChangeGarageState(CUSTOMIZE_SELECT newState) {
    if (GarageController::Instance) GarageController::Instance->ChangeState(newState, false);
}

void UIGarageCustomize::OnChangeState(CUSTOMIZE_SELECT newState, bool force) {
    // A forced repeat passes. UIGarageButton asks for one after a purchase, so the open list
    // redraws its badges and locks.
    if (newState == currentState && !force) return;
    currentState = newState;
    SelectCustomize(newState);
}

void UIGarageCustomize::SelectCustomize(CUSTOMIZE_SELECT index) {
    const int k = ListOf(index);
    if (Buttons)
        for (std::size_t i = 0; i < Buttons->childCount(); ++i) {
            tf::Transform& tab = Buttons->GetChild(i);
            if (tab.childCount() > 0) tab.GetChild(0).gameObject().SetActive(static_cast<int>(i) == k);
        }
    for (std::size_t i = 0; i < UIListItem.size(); ++i)
        if (UIListItem[i]) UIListItem[i]->SetActive(static_cast<int>(i) == k);
    if (k >= 0 && k < kLists) FillList(k);
}

// Walks the IDs from 1 to total. A full list has its tiles refreshed; a shorter one keeps what it
// has and gets the rest created. With 3 tiles and a total of 5, the first 3 are refreshed without
// a pop-in, and tiles 4 and 5 are made.
void UIGarageCustomize::FillList(int list) {
    DataManager* data = DataManager::Instance;
    tf::Transform* content = ListContent(list);
    if (!data || !content) return;
    const PlayerModel& player = data->_player;
    const std::int32_t totals[] = {data->TotalCar(), data->TotalChar(), data->TotalHelmet(),
                                   data->TotalWheel()};
    const std::int32_t equipped[] = {player.currentCar, player.currentChar, player.currentHelmet,
                                     player.currentWheel};
    // A negative total would become a huge unsigned count; clamped to 0, it leaves the loop idle.
    const auto total = static_cast<std::size_t>(std::max(totals[list], 0));
    for (std::size_t i = 0; i < total; ++i) {
        const bool full = content->childCount() >= total;
        if (full) PopIn(content->GetChild(i), i);
        if (Pellam::UIListItem* tile = Tile(list, i)) {
            if (list == 0)
                tile->SetActiveCar(currentCarId);
            else
                tile->SetActiveItem(currentItemId);
            continue;
        }
        if (i < content->childCount()) continue; // a tile without the tile component: leave it
        tf::SceneObject& made = engine().Instantiate(UIItemPrefab, &content->gameObject());
        auto* tile = made.GetComponent<Pellam::UIListItem>();
        const auto id = static_cast<std::int32_t>(i + 1);
        std::string name = "Item_";
        name += std::to_string(id);
        made.SetName(std::move(name));
        CustomModel* item = list == 1   ? data->GetChar(id)
                            : list == 2 ? data->GetHelmet(id)
                                        : data->GetWheel(id);
        if (tile && list == 0) tile->SetCarData(id);
        if (tile && list > 0 && item) tile->SetCustomData(*item, equipped[list]);
        PopIn(made.transform(), i);
        // Holds when the last missing tile has just been made, so the scroll is measured over the
        // whole list. IDs start at 1 and indexes at 0: equipped helmet 4 focuses index 3.
        if (list > 0 && content->childCount() == total) FocusTile(list, equipped[list] - 1);
    }
}

// Null means either no such child or a child without the component; FillList tells the two apart
// by the child count. The content node is not checked here, so callers test it first.
Pellam::UIListItem* UIGarageCustomize::Tile(int list, std::size_t index) const {
    tf::Transform* content = UIListContent[static_cast<std::size_t>(list)];
    if (index >= content->childCount()) return nullptr;
    return content->GetChild(index).gameObject().GetComponent<Pellam::UIListItem>();
}

void UIGarageCustomize::PopIn(tf::Transform& tile, std::size_t index) {
    tf::TweenManager& tweens = engine().tweens();
    // An earlier pop-in of this tile would go on writing the same scale and fight the new one.
    tweens.KillTarget(&tile);
    // Zero has to be set now because the tween waits: index 4 starts after 0.4 s and, at the
    // default duration, ends at 0.7 s.
    tile.localScale = glm::vec3(0);
    // The target is the key by which KillTarget, here and in OnDisable, finds this tween. The
    // lambdas hold a reference to the tile, so it must not go away while the tween runs.
    tweens
        .To<glm::vec3>([&tile] { return tile.localScale; }, [&tile](glm::vec3 v) { tile.localScale = v; },
                       glm::vec3(1), duration)
        .SetEase(tf::Ease::OutBack)
        .SetDelay(kPopInStagger * static_cast<float>(index))
        .SetTarget(&tile);
}

void UIGarageCustomize::FocusTile(int list, std::int32_t index) {
    tf::ScrollRect* view = ListView(list);
    tf::Transform* content = ListContent(list);
    if (!view || !content || index < 0 || static_cast<std::size_t>(index) >= content->childCount()) return;
    // The tiles are placed by the content's layout at the next draw; place them now to measure.
    if (auto* layout = content->gameObject().GetComponent<tf::LayoutGroup>()) layout->Rebuild();
    StartRoutine(tf::ScrollViewFocus::FocusOnItemCoroutine(
        *view, content->GetChild(static_cast<std::size_t>(index)), kFocusSpeed));
}

void UIGarageCustomize::OnCarLoaded(std::int32_t carId) {
    // Stored before the content check, so a list filled later still highlights the right bike.
    currentCarId = carId;
    tf::Transform* content = ListContent(0);
    if (!content) return;
    for (std::size_t i = 0; i < content->childCount(); ++i)
        if (Pellam::UIListItem* tile = Tile(0, i)) tile->SetActiveCar(carId);
}

void UIGarageCustomize::OnCustomLoaded(const CustomModel& model) {
    // An item counts only if its kind fits the open tab. IDs start at 1 in each list, so without
    // this test loading wheel 2 under the helmet tab would highlight helmet 2.
    const bool matches = (model.Type == CUSTOM_TYPE::WHEEL && currentState == CUSTOMIZE_SELECT::Wheel) ||
                         (model.Type == CUSTOM_TYPE::HELMET && currentState == CUSTOMIZE_SELECT::Helmet) ||
                         (model.Type == CUSTOM_TYPE::CHARACTER && currentState == CUSTOMIZE_SELECT::Char);
    if (matches) currentItemId = model.ID;
    const int list = ListOf(currentState);
    tf::Transform* content = ListContent(list);
    if (!content) return;
    for (std::size_t i = 0; i < content->childCount(); ++i)
        if (Pellam::UIListItem* tile = Tile(list, i)) tile->SetActiveItem(currentItemId);
}

// Null covers a bad index, an absent view and a view without a ScrollRect, so FocusTile needs one
// test.
tf::ScrollRect* UIGarageCustomize::ListView(int list) {
    if (list < 0 || static_cast<std::size_t>(list) >= UIListItem.size() || !UIListItem[list]) return nullptr;
    return UIListItem[static_cast<std::size_t>(list)]->GetComponent<tf::ScrollRect>();
}

tf::Transform* UIGarageCustomize::ListContent(int list) {
    if (list < 0 || static_cast<std::size_t>(list) >= UIListContent.size()) return nullptr;
    return UIListContent[static_cast<std::size_t>(list)];
}

} // namespace Pellam
