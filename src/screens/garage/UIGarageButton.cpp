/*
 * Turns what the showroom has loaded into buttons and price texts, and turns a press on those
 * buttons into payment, unlock and save. Load events store a catalogue record and refresh the
 * controls from the price derived from it. The gold and card handlers derive that price again
 * before paying, while adverts are counted one at a time in OnRewardAds. Successful payments meet
 * in Grant, which unlocks, saves and reloads the entry so the panel redraws as owned. currentState
 * decides which of the two records a gold or card press refers to.
 */
#include "screens/garage/UIGarageButton.h"

#include "analytics/FirebaseLogger.h"
#include "data/DataManager.h"
#include "engine/SceneObject.h"
#include "garage/GarageController.h"
#include "screens/garage/UIGarage.h"
#include "screens/widgets/NumberFormat.h"
#include "ui/Text.h"
#include "ui_kit/UIManager.h"
#include "ui_kit/audio/SoundFx.h"

namespace Pellam {

class UIClaimCar;

namespace {

// An empty optional leaves the control's visibility as it is; only a definite true or false is
// applied.
void SetShown(tf::SceneObject* control, const std::optional<bool>& shown) {
    if (control && shown) control->SetActive(*shown);
}

void Play(SoundFx* sound) {
    if (sound) sound->PlaySound();
}

} // namespace

void UIGarageButton::OnEnable() {
    DataManager* data = DataManager::Instance;
    if (data && data->dataLoaded) {
        _player = &data->_player;
        OnCarLoaded(_player->currentCar);
    }
    garage = GarageController::Instance;
    if (garage) {
        // The saved bike was drawn above, so the state must agree with it; a leftover item state
        // would make Shown price currentCustom instead.
        currentState = CUSTOMIZE_SELECT::Car;
        // The trailing this tags the subscription, so OnDisable can remove this panel's handlers
        // and leave those of other listeners.
        garage->OnStateChange.Add([this](CUSTOMIZE_SELECT state, bool force) { OnChangeState(state, force); },
                                  this);
        garage->OnCarLoaded.Add([this](int carId) { OnCarLoaded(carId); }, this);
        garage->OnCustomLoaded.Add([this](const CustomModel& item) { OnCustomLoaded(item); }, this);
    }
    rewards.Listen();
}

void UIGarageButton::OnDisable() {
    // Only from services still registered: one that went away took its events with it.
    if (garage && garage == GarageController::Instance) {
        garage->OnStateChange.RemoveAll(this);
        garage->OnCarLoaded.RemoveAll(this);
        garage->OnCustomLoaded.RemoveAll(this);
    }
    rewards.Stop();
    garage = nullptr;
}

// Records the tab and draws nothing. The controls change when a load event delivers the bike or
// item, but Shown and the buy handlers read this value to pick the record.
void UIGarageButton::OnChangeState(CUSTOMIZE_SELECT newState, bool force) {
    if (newState != currentState || force) currentState = newState;
}

void UIGarageButton::OnCarLoaded(std::int32_t carId) {
    DataManager* data = DataManager::Instance;
    // The record is overwritten even when the lookup fails, so an unknown ID leaves no bike to
    // buy: Shown then returns null in the Car state.
    currentCar = data ? data->GetCar(carId, 0) : nullptr;
    if (!currentCar) return;
    UpdateButtons(GarageRules::PriceOf(*currentCar), currentCar->Unlock);
    if (currentCar->Unlock) {
        data->_player.currentCar = carId;
        data->Save();
    } else if (txtPrice) {
        const std::int32_t price = currentCar->Price;
        txtPrice->Localize([price] { return FormatN0(price); });
    }
}

void UIGarageButton::OnCustomLoaded(const CustomModel& item) {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    // The event hands out the entry read-only; purchases change the catalogue's own record.
    currentCustom = data->GetCustom(item.Type, item.ID);
    if (!currentCustom) return;
    // The item's price alone does not settle the controls: the bike's ownership goes in too, and
    // counts as not owned when no bike is loaded.
    UpdateButtons(GarageRules::PriceOf(*currentCustom), currentCar && currentCar->Unlock);
    if (currentCustom->Unlock) {
        GarageRules::EquipItem(data->_player, currentCustom->Type, currentCustom->ID);
        data->Save();
    } else if (txtPrice) {
        const std::int32_t price = currentCustom->Price;
        txtPrice->Localize([price] { return FormatN0(price); });
    }
}

void UIGarageButton::UpdateButtons(const GarageRules::Price& price, bool bikeOwned) {
    const GarageRules::Controls controls = GarageRules::ControlsFor(price, bikeOwned);
    if (btnPlay) btnPlay->SetActive(controls.play);
    SetShown(btnBuy, controls.gold);
    SetShown(btnBuyAds, controls.ads);
    SetShown(btnBuyCard, controls.card);
    // An owned entry has no price to write; leaving here also keeps currentAds and totalAds as
    // they were.
    if (price.unlocked) return;
    if (price.type == PRICE_TYPE::CARD && txtCard)
        txtCard->text = GarageRules::Progress(price.currentCard, price.priceCard);
    if (price.type == PRICE_TYPE::ADS) {
        currentAds = price.currentAds;
        totalAds = price.price;
        if (txtAds) txtAds->text = GarageRules::Progress(currentAds, totalAds);
    }
}

// Fills out from the record that matches currentState and returns its address, or returns null
// with out untouched for None or a missing record. The pointer is valid only as long as the
// caller's own Price.
const GarageRules::Price* UIGarageButton::Shown(GarageRules::Price& out) const {
    if (currentState == CUSTOMIZE_SELECT::Car && currentCar)
        out = GarageRules::PriceOf(*currentCar);
    else if (currentState != CUSTOMIZE_SELECT::Car && currentState != CUSTOMIZE_SELECT::None && currentCustom)
        out = GarageRules::PriceOf(*currentCustom);
    else
        return nullptr;
    return &out;
}

void UIGarageButton::OnBuyGold() {
    DataManager* data = DataManager::Instance;
    if (!data || currentState == CUSTOMIZE_SELECT::None) return;
    PlayerModel& player = data->_player;
    if (currentState == CUSTOMIZE_SELECT::Car)
        FirebaseLogger::ClickButton("Garage_Buy_Car", player.currentLevel);
    GarageRules::Price price;
    // Shown has to run first because it fills price; the short circuit keeps the gold test off an
    // unfilled one.
    if (!Shown(price) || !GarageRules::CanBuyWithGold(price, player.currentGold)) return ShowOffer();
    if (!data->wallet().TrySpendGold(price.price)) return ShowOffer();
    if (uiGarage) uiGarage->UpdateCurrency();
    Grant(currentState);
}

void UIGarageButton::OnBuyCard() {
    DataManager* data = DataManager::Instance;
    if (!data || currentState == CUSTOMIZE_SELECT::None) return;
    if (currentState == CUSTOMIZE_SELECT::Car)
        FirebaseLogger::ClickButton("Garage_Buy_Car_Card", data->_player.currentLevel);
    GarageRules::Price price;
    if (!Shown(price) || !GarageRules::CanBuyWithCards(price)) return ShowOffer();
    // Shown returned a price, so the record chosen here is not null.
    data->wallet().SpendCards(currentState == CUSTOMIZE_SELECT::Car ? currentCar->CurrentCard
                                                                    : currentCustom->CurrentCard);
    Grant(currentState);
}

void UIGarageButton::OnBuyAds() {
    const std::optional<ADTYPE> type = GarageRules::BuyAdType(currentState);
    if (type) rewards.Ask(*type, RewardOffer::WithoutAdverts::Nothing);
}

// The slot comes from the advert type and not from currentState, as the player may have changed
// tabs before the reward arrives.
void UIGarageButton::OnRewardAds(bool isDone, ADTYPE adType) {
    const std::optional<CUSTOMIZE_SELECT> state = GarageRules::BuyAdState(adType);
    DataManager* data = DataManager::Instance;
    if (!isDone || !state || !data) return;
    std::int32_t* recordAds = nullptr;
    if (*state == CUSTOMIZE_SELECT::Car && currentCar)
        recordAds = &currentCar->CurrentAds;
    else if (*state != CUSTOMIZE_SELECT::Car && currentCustom &&
             GarageRules::StateOf(currentCustom->Type) == *state)
        recordAds = &currentCustom->CurrentAds; // a reward for another slot must not unlock this item
    if (!recordAds) return;
    *recordAds = currentAds;
    // The panel's count goes into the record first, then the wallet counts on it. With totalAds 3,
    // a returned 2 shows "2/3" and stops here; a returned 3 goes on to Grant.
    currentAds = data->wallet().CountAdvert(*recordAds);
    if (currentAds < totalAds) {
        Play(unlockAdsSound);
        if (txtAds) txtAds->text = GarageRules::Progress(currentAds, totalAds);
        return;
    }
    currentAds = 0; // the record keeps its count
    Play(unlockSound);
    if (*state == CUSTOMIZE_SELECT::Car)
        FirebaseLogger::BuyCar(data->_player.currentMode, data->_player.currentLevel, currentCar->ID, "Ads");
    Grant(*state);
}

// Precondition: the data service exists and the record for state is set. Neither is checked here,
// since the gold, card and advert paths test both before calling.
void UIGarageButton::Grant(CUSTOMIZE_SELECT state) {
    DataManager& data = *DataManager::Instance;
    if (state == CUSTOMIZE_SELECT::Car) {
        data.UnlockCar(currentCar->ID);
        GarageRules::Equip(data._player, state, currentCar->ID);
    } else {
        currentCustom->Unlock = true;
        GarageRules::EquipItem(data._player, currentCustom->Type, currentCustom->ID);
    }
    data.Save();
    Reload(state);
}

void UIGarageButton::Reload(CUSTOMIZE_SELECT state) {
    // Forced, because the state is often the one already selected, and UIGarageCustomize ignores
    // an unforced repeat.
    if (GarageController::Instance) return GarageController::Instance->ChangeState(state, true);
    // Without a showroom nobody reloads the thing on show: refresh this panel for it.
    if (state == CUSTOMIZE_SELECT::Car)
        OnCarLoaded(currentCar->ID);
    else
        OnCustomLoaded(*currentCustom);
}

void UIGarageButton::ShowOffer() {
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIClaimCar>();
}

} // namespace Pellam
