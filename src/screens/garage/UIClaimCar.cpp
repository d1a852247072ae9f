/*
 * Runs the unlock offer from display to payout. Enabling the popup picks the bike or item on show
 * and fills in either a video offer or a blueprint offer. A press on a video button goes through
 * RewardOffer and comes back in OnRewardAds, which advances the count and calls Claimed once
 * enough videos are watched. Claimed unlocks, equips and saves, then turns the same popup into a
 * success message with a drive button. The current record pointers and currentAds carry the state
 * between these steps.
 */
#include "screens/garage/UIClaimCar.h"

#include "analytics/FirebaseLogger.h"
#include "data/DataManager.h"
#include "engine/SceneObject.h"
#include "garage/GarageController.h"
#include "l10n/Localization.h"
#include "screens/garage/GarageRules.h"
#include "screens/garage/GarageThumbs.h"
#include "screens/garage/UIGarage.h"
#include "screens/garage/UIGarageButton.h"
#include "screens/garage/UIGarageCustomize.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui_kit/UIManager.h"
#include "ui_kit/audio/SoundFx.h"

#include <algorithm>
#include <string_view>

namespace Pellam {

// A declaration is enough here, as the type is only named as the template argument of ShowPopup.
class UIGacha;

namespace {

constexpr const char* kNotEnoughGold = tf::TrNoop("Not enough gold, Do you want to unlock for free?");
constexpr const char* kGetBlueprints = tf::TrNoop("Get blueprints in lucky spin!");

void SetActive(tf::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

/// Shows the English `text`, translated, in `object`'s own text or its first child's.
void SetText(tf::SceneObject* object, std::string_view text) {
    // The object's own text wins; otherwise the loop stops at the first direct child that has one.
    // Deeper descendants are not searched, and nothing happens when no text is found.
    if (!object) return;
    tf::Text* label = object->GetComponent<tf::Text>();
    for (std::size_t i = 0; !label && i < object->transform().childCount(); ++i)
        label = object->transform().GetChild(i).gameObject().GetComponent<tf::Text>();
    if (label) label->SetLocalized(text);
}

void Play(SoundFx* sound) {
    if (sound) sound->PlaySound();
}

// A thing without an advert count in the catalogue unlocks after one video, and the count says so.
std::int32_t AdsNeeded(std::int32_t priceAds) {
    // A price of 0 gives 1 and a price of 3 stays 3, so both the shown count and the unlock test
    // have a target of at least one video.
    return std::max(priceAds, 1);
}

} // namespace

// Fills either the bike or the item side of the target and leaves the other at its defaults. Any
// state other than Car or Char, wheels included, is reported as Helmet; the item pointer still
// tells which thing is meant.
CustomSpinTarget SpinTargetFor(CUSTOMIZE_SELECT state, CarModel* car, CustomModel* item) {
    CustomSpinTarget target;
    if (state == CUSTOMIZE_SELECT::Car) {
        target.isCarState = CUSTOMIZE_SELECT::Car;
        target.carModel = car;
        return target;
    }
    const bool rider = state == CUSTOMIZE_SELECT::Char;
    target.isCharState = rider ? CUSTOMIZE_SELECT::Char : CUSTOMIZE_SELECT::None;
    target.isHelmetState = rider ? CUSTOMIZE_SELECT::None : CUSTOMIZE_SELECT::Helmet;
    target.customModel = item;
    return target;
}

void UIClaimCar::OnEnable() {
    PopupBase::OnEnable();
    // All four buttons start hidden because SetCustomModel switches only its own kind's button and
    // the bike's. A rider button left from the last offer would otherwise stay beside a helmet
    // offer.
    for (tf::SceneObject* button : {btnAdsClaimBike, btnAdsClaimChar, btnAdsClaimHelmet, btnAdsClaimWheel})
        SetActive(button, false);
    rewards.Listen();
    if (rewards.service() && showMrecDefault) showMrecDefault();
    SetCurrentCar();
}

void UIClaimCar::OnDisable() {
    // Mirrors OnEnable in reverse: the advert is hidden while the service is still being
    // consulted, and only then does the popup stop listening.
    if (rewards.service() && hideMrecDefault) hideMrecDefault();
    rewards.Stop();
    PopupBase::OnDisable();
}

// The customise screen's selection takes precedence over the button panel's when both are
// connected; with neither, the state is None and SetCurrentCar fills nothing in.
CUSTOMIZE_SELECT UIClaimCar::OfferState() const {
    if (garageCustomize) return garageCustomize->currentState;
    return garageButton ? garageButton->currentState : CUSTOMIZE_SELECT::None;
}

void UIClaimCar::SetCurrentCar() {
    GarageController* garage = GarageController::Instance;
    if (!garage) return;
    const CUSTOMIZE_SELECT state = OfferState();
    if (state == CUSTOMIZE_SELECT::Car) {
        // A bike comes from the showroom controller, while an item comes from the button panel's
        // selection. If the source has nothing selected, the popup keeps its previous contents.
        if (CarModel* bike = garage->GetCarActive()) SetCarData(*bike);
    } else if (state != CUSTOMIZE_SELECT::None && garageButton && garageButton->currentCustom) {
        SetCustomModel(*garageButton->currentCustom);
    }
}

void UIClaimCar::SetCarData(CarModel& bike) {
    currentCar = &bike;
    if (imgCar) {
        imgCar->sprite = ThumbOf(bike);
        // The same image serves bikes and items, so each offer sets its own scale; a rider shown
        // after a bike would otherwise keep the bike's enlargement.
        imgCar->transform().localScale = glm::vec3(kBikeScale);
    }
    SetActive(txtNotEnough, !bike.Unlock);
    // Bikes sold for blueprints never show the video button or the count; the other price types
    // take the video path, even when gold is the usual price.
    if (bike.UnlockType == PRICE_TYPE::CARD) {
        SetActive(btnAdsClaimBike, false);
        ShowBlueprintOffer();
    } else {
        currentAds = bike.CurrentAds;
        if (titlePopup) titlePopup->SetLocalized(tf::TrNoop("GET BIKE"));
        SetActive(btnAdsClaimBike, !bike.Unlock);
        ShowAdsOffer(currentAds, AdsNeeded(bike.PriceAds));
    }
    // A success message of an earlier offer must not stay on a locked one.
    SetActive(txtClaim, bike.Unlock);
    SetActive(btnDrive, bike.Unlock);
}

void UIClaimCar::SetCustomModel(CustomModel& item) {
    currentCustomModel = &item;
    const CUSTOMIZE_SELECT kind = GarageRules::StateOf(item.Type);
    const char* title = kind == CUSTOMIZE_SELECT::Wheel    ? tf::TrNoop("GET WHEEL")
                        : kind == CUSTOMIZE_SELECT::Helmet ? tf::TrNoop("GET HELMET")
                        : kind == CUSTOMIZE_SELECT::Char   ? tf::TrNoop("GET CHARACTER")
                                                           : nullptr;
    // Set before the price type is examined, since ShowBlueprintOffer replaces this title for
    // items sold for cards.
    if (title && titlePopup) titlePopup->SetLocalized(title);
    SetActive(KindButton(kind), !item.Unlock && item.UnlockType != PRICE_TYPE::CARD);
    SetActive(btnAdsClaimBike, false); // the bike's own button; items have theirs
    if (imgCar) {
        imgCar->sprite = ThumbOf(item);
        imgCar->transform().localScale = glm::vec3(kind == CUSTOMIZE_SELECT::Helmet ? kHelmetScale : 1.0f);
    }
    SetActive(txtNotEnough, !item.Unlock);
    if (item.UnlockType == PRICE_TYPE::CARD) {
        ShowBlueprintOffer();
    } else {
        currentAds = item.CurrentAds;
        ShowAdsOffer(currentAds, AdsNeeded(item.PriceAds));
    }
    SetActive(txtClaim, item.Unlock);
    SetActive(btnDrive, item.Unlock);
}

// Counterpart of ShowAdsOffer: each one undoes what the other shows, so the popup can go from one
// kind of offer to the other without a reset. The message is written even when txtNotEnough is
// hidden.
void UIClaimCar::ShowBlueprintOffer() {
    if (titlePopup) titlePopup->SetLocalized(tf::TrNoop("NOT ENOUGH BLUEPRINTS"));
    if (txtAdsCount) txtAdsCount->gameObject().SetActive(false);
    SetActive(btnGetBluePrint, true);
    SetText(txtNotEnough, kGetBlueprints);
}

void UIClaimCar::ShowAdsOffer(std::int32_t watched, std::int32_t needed) {
    if (txtAdsCount) {
        txtAdsCount->gameObject().SetActive(true);
        txtAdsCount->text = GarageRules::Progress(watched, needed);
    }
    SetText(txtNotEnough, kNotEnoughGold);
    SetActive(btnGetBluePrint, false);
}

// Maps a kind to its video button. The result may be null, for an unknown kind or an unconnected
// button, which the SetActive helper accepts.
tf::SceneObject* UIClaimCar::KindButton(CUSTOMIZE_SELECT kind) const {
    switch (kind) {
    case CUSTOMIZE_SELECT::Car:
        return btnAdsClaimBike;
    case CUSTOMIZE_SELECT::Char:
        return btnAdsClaimChar;
    case CUSTOMIZE_SELECT::Helmet:
        return btnAdsClaimHelmet;
    case CUSTOMIZE_SELECT::Wheel:
        return btnAdsClaimWheel;
    default:
        return nullptr;
    }
}

void UIClaimCar::OnClaimAds(ADTYPE adType) {
    // Without the advert service a press counts as a watched video, as the garage's free coins pay.
    rewards.Ask(adType, RewardOffer::WithoutAdverts::GrantAtOnce);
}

// Reached through the RewardOffer callback. The reward's type is matched against the record on
// offer, and a type that is no claim, or that has no matching record, changes nothing.
void UIClaimCar::OnRewardAds(bool isDone, ADTYPE adType) {
    const std::optional<CUSTOMIZE_SELECT> kind = GarageRules::ClaimAdState(adType);
    if (!isDone || !kind) return;
    std::int32_t* recordAds = nullptr;
    std::int32_t needed = 0;
    if (*kind == CUSTOMIZE_SELECT::Car && currentCar) {
        recordAds = &currentCar->CurrentAds;
        needed = AdsNeeded(currentCar->PriceAds);
    } else if (*kind != CUSTOMIZE_SELECT::Car && currentCustomModel &&
               GarageRules::StateOf(currentCustomModel->Type) == *kind) {
        recordAds = &currentCustomModel->CurrentAds; // a reward for another slot must not unlock this item
        needed = AdsNeeded(currentCustomModel->PriceAds);
    }
    if (!recordAds) return;
    DataManager* data = DataManager::Instance;
    if (!data) return;
    *recordAds = currentAds;
    currentAds = data->wallet().CountAdvert(*recordAds);
    // With 3 videos needed, a returned count of 1 or 2 plays the smaller sound, refreshes the
    // progress text and keeps the offer open; a count of 3 goes on to Claimed.
    if (currentAds < needed) {
        Play(claimAdsSound);
        if (txtAdsCount) txtAdsCount->text = GarageRules::Progress(currentAds, needed);
        return;
    }
    Claimed(*kind);
}

// Expects the record for `kind` to be set: currentCar for Car, currentCustomModel for the rest.
// OnRewardAds checks this before calling, and the pointers are used here without another test.
void UIClaimCar::Claimed(CUSTOMIZE_SELECT kind) {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    PlayerModel& player = data->_player;
    currentAds = 0;
    Play(claimSound);
    const char* message = tf::TrNoop("You get a new bike");
    if (kind == CUSTOMIZE_SELECT::Car) {
        FirebaseLogger::BuyCar(player.currentMode, player.currentLevel, currentCar->ID, "Ads");
        data->UnlockCar(currentCar->ID);
        GarageRules::Equip(player, kind, currentCar->ID);
    } else {
        const std::int32_t id = currentCustomModel->ID;
        FirebaseLogger::BuyItem(currentCustomModel->Name, "Ads", player.currentLevel);
        switch (kind) {
        case CUSTOMIZE_SELECT::Char:
            data->UnlockChar(id);
            message = tf::TrNoop("You get a new charactor");
            break;
        case CUSTOMIZE_SELECT::Helmet:
            data->UnlockHelmet(id);
            message = tf::TrNoop("You get a new helmet");
            break;
        // Wheels take the default branch, so a new item kind needs its own case above or it would
        // be unlocked as a wheel.
        default:
            data->UnlockWheel(id);
            message = tf::TrNoop("You get a new wheel");
            break;
        }
        GarageRules::Equip(player, kind, id);
    }
    // Saved after both the unlock and the equip, so a single save covers the two changes, and
    // before the showroom is told to switch.
    data->Save();
    if (GarageController::Instance) GarageController::Instance->ChangeState(kind, true);
    SetActive(txtNotEnough, false);
    SetText(txtClaim, message);
    SetActive(txtClaim, true);
    // Only this kind's button needs hiding, since filling in the offer had already left the others
    // off.
    SetActive(KindButton(kind), false);
    SetActive(btnDrive, true);
}

void UIClaimCar::OnClose() {
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIGarage>();
}

void UIClaimCar::OnDrive() {
    Navigator* navigator = UIManager::Navigation();
    if (navigator && _player) navigator->StartLevel(RaceRequest::Current(*_player));
}

// Marks the spin as a custom one, where the garage's own spin button clears that flag, and hands
// over the target before the spin screen is shown. The state comes from _uiGarageButton when
// connected, otherwise from OfferState.
void UIClaimCar::OpenLuckySpinCustom() {
    if (_player) _player->isLuckySpinCustom = true;
    const CUSTOMIZE_SELECT state = _uiGarageButton ? _uiGarageButton->currentState : OfferState();
    if (setLuckyWheelTarget) setLuckyWheelTarget(SpinTargetFor(state, currentCar, currentCustomModel));
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIGacha>();
}

} // namespace Pellam
