#include "screens/garage/UIListItem.h"

#include "data/DataManager.h"
#include "engine/SceneObject.h"
#include "garage/GarageController.h"
#include "screens/garage/GarageRules.h"
#include "screens/garage/GarageThumbs.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Pellam {

void UIListItem::OnEnable() {
    if (DataManager::Instance) _player = &DataManager::Instance->_player;
}

void UIListItem::SetCarData(std::int32_t carId) {
    if (!DataManager::Instance) return;
    currentCar = DataManager::Instance->GetCar(carId, 0);
    if (!currentCar) return;
    ShowThumb(ThumbOf(*currentCar), carThumbScale);
    SetActiveCar(_player ? _player->currentCar : DataManager::Instance->_player.currentCar);
    OnTap(&UIListItem::OnClickCar);
}

void UIListItem::SetCustomData(CustomModel& item, std::int32_t current) {
    currentCustom = &item;
    ShowThumb(ThumbOf(item), item.Type == CUSTOM_TYPE::CHARACTER ? 1.0f : customThumbScale);
    SetActiveItem(current);
    OnTap(&UIListItem::OnClickCustom);
}

void UIListItem::SetActiveCar(std::int32_t carId) {
    if (currentCar)
        ShowState(currentCar->ID, carId, currentCar->Unlock, currentCar->UnlockByCard,
                  currentCar->CurrentCard, currentCar->PriceCard);
}

void UIListItem::SetActiveItem(std::int32_t itemId) {
    if (currentCustom)
        ShowState(currentCustom->ID, itemId, currentCustom->Unlock, currentCustom->UnlockByCard,
                  currentCustom->CurrentCard, currentCustom->PriceCard);
}

void UIListItem::ShowState(std::int32_t id, std::int32_t shownId, bool unlocked, bool byCard,
                           std::int32_t have, std::int32_t need) {
    if (BG) BG->sprite = id == shownId ? BgCoban : BgBlue;
    const bool badge = !unlocked && byCard;
    if (Card) Card->SetActive(badge);
    if (badge && NumCard) NumCard->text = GarageRules::Progress(have, need);
    if (Lock) Lock->gameObject().SetActive(!unlocked);
}

void UIListItem::ShowThumb(const std::shared_ptr<const tf::Sprite>& sprite, float scale) {
    if (!Thumb) return;
    Thumb->sprite = sprite;
    Thumb->SetNativeSize();
    Thumb->transform().localScale = glm::vec3(scale);
}

void UIListItem::OnTap(void (UIListItem::*handler)()) {
    if (auto* button = gameObject().GetComponent<tf::Button>()) {
        button->onClick.Clear();
        button->onClick.Add([this, handler] { (this->*handler)(); });
    }
}

void UIListItem::OnClickCar() {
    if (GarageController::Instance && currentCar) GarageController::Instance->LoadCar(*currentCar);
}

void UIListItem::OnClickCustom() {
    if (GarageController::Instance && currentCustom) GarageController::Instance->LoadCustom(*currentCustom);
}

} // namespace Pellam
