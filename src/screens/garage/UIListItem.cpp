/*
 * Draws one garage tile from a catalogue record and passes taps on to the showroom. SetCarData or
 * SetCustomData binds the record, thumbnail and tap handler; after that the SetActive methods
 * redraw highlight, badge and lock from the same record, so a changed price or unlock appears at
 * the next call. A tap only requests a load: the highlight moves when a SetActive method is called
 * with the new ID.
 */
#include "screens/garage/UIListItem.h"

#include "data/DataManager.h"
#include "engine/SceneObject.h"
#include "garage/GarageController.h"
#include "l10n/Localization.h"
#include "screens/garage/GarageRules.h"
#include "screens/garage/GarageThumbs.h"
#include "screens/widgets/NumberFormat.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"

#include <optional>

namespace Pellam {

namespace {

// A gold badge is 52 high; card and video badges are 52 + 26 = 78.
constexpr float kRowHeight = 52;     ///< the badge's icon and count
constexpr float kCaptionHeight = 26; ///< its caption above them

} // namespace

void UIListItem::OnEnable() {
    if (DataManager::Instance) _player = &DataManager::Instance->_player;
}

void UIListItem::SetCarData(std::int32_t carId) {
    if (!DataManager::Instance) return;
    currentCar = DataManager::Instance->GetCar(carId, 0);
    if (!currentCar) return;
    ShowThumb(ThumbOf(*currentCar), carThumbScale);
    // _player is filled in by OnEnable, so the service is read directly if the tile is bound
    // before that.
    SetActiveCar(_player ? _player->currentCar : DataManager::Instance->_player.currentCar);
    OnTap(&UIListItem::OnClickCar);
}

void UIListItem::SetCustomData(CustomModel& item, std::int32_t current) {
    // Keeps the address and no copy, so item must outlive the tile's use of it.
    currentCustom = &item;
    ShowThumb(ThumbOf(item), item.Type == CUSTOM_TYPE::CHARACTER ? 1.0f : customThumbScale);
    SetActiveItem(current);
    OnTap(&UIListItem::OnClickCustom);
}

void UIListItem::SetActiveCar(std::int32_t carId) {
    if (currentCar) ShowState(currentCar->ID, carId, GarageRules::PriceOf(*currentCar));
}

void UIListItem::SetActiveItem(std::int32_t itemId) {
    if (currentCustom) ShowState(currentCustom->ID, itemId, GarageRules::PriceOf(*currentCustom));
}

// Highlight and lock are independent: a locked bike that is on show gets BgCoban and its lock
// together.
void UIListItem::ShowState(std::int32_t id, std::int32_t shownId, const GarageRules::Price& price) {
    if (BG) BG->sprite = id == shownId ? BgCoban : BgBlue;
    ShowBadge(price);
    if (Lock) Lock->gameObject().SetActive(!price.unlocked);
}

// A locked tile says what it costs, and a count says what it counts.
void UIListItem::ShowBadge(const GarageRules::Price& price) {
    UiSprite icon = UiSprite::Coin;
    std::string text, caption;
    std::optional<std::int32_t> gold; ///< a gold price is written as the language writes numbers
    // The order matters: an unlocked entry wins over any price, and byCard is asked before type.
    // Text left empty means no badge, which is what the SetActive below tests.
    if (price.unlocked) {
        // no badge
    } else if (price.byCard) {
        icon = UiSprite::Card;
        text = GarageRules::Progress(price.currentCard, price.priceCard);
        caption = tf::TrNoop("BLUEPRINTS");
    } else if (price.type == PRICE_TYPE::ADS) {
        icon = UiSprite::Video;
        text = GarageRules::Progress(price.currentAds, price.price);
        caption = tf::TrNoop("VIDEOS");
    } else if (price.type == PRICE_TYPE::GOLD) {
        text = FormatN0(price.price);
        gold = price.price;
    }
    if (Card) Card->SetActive(!text.empty());
    if (text.empty()) return;
    if (NumCard && gold)
        NumCard->Localize([amount = *gold] { return FormatN0(amount); });
    else if (NumCard)
        NumCard->text = text;
    if (BadgeIcon) BadgeIcon->sprite = UiBuild::Skin().Sprite(icon);
    if (BadgeCaption) {
        BadgeCaption->SetLocalized(caption);
        BadgeCaption->gameObject().SetActive(!caption.empty());
    }
    // A gold price has no caption: its badge shrinks to the count's row.
    if (auto* rect = Card ? Card->GetComponent<tf::RectTransform>() : nullptr)
        rect->SetSizeDelta({rect->sizeDelta().x, caption.empty() ? kRowHeight : kRowHeight + kCaptionHeight});
}

void UIListItem::ShowThumb(const std::shared_ptr<const tf::Sprite>& sprite, float scale) {
    if (!Thumb) return;
    Thumb->sprite = sprite;
    // Sizing must follow the new sprite, and the scale then works on that size: a picture 400 wide
    // at 0.375 appears 150 wide.
    Thumb->SetNativeSize();
    Thumb->transform().localScale = glm::vec3(scale);
}

void UIListItem::OnTap(void (UIListItem::*handler)()) {
    if (auto* button = gameObject().GetComponent<tf::Button>()) {
        // Clearing first keeps a tile that is bound again from running two handlers on one tap.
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
