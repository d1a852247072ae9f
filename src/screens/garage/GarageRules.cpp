/*
 * Holds the garage's decisions apart from its screens: every function works from its arguments
 * alone, and only Equip and EquipItem change anything, namely the player record passed in. PriceOf
 * reduces a bike or an item to one Price, which ControlsFor and the two buying checks then judge
 * in the same way. One table links tabs to advert reasons and serves the lookups in both
 * directions.
 */
#include "screens/garage/GarageRules.h"

#include "data/records/PlayerModel.h"
#include "screens/widgets/NumberFormat.h"

#include <algorithm>
#include <array>

namespace Pellam::GarageRules {

// The flat branch carries on where the steps end: 2 claims give 4000, 3 give 5000. It also keeps
// the product small however large the count grows.
std::int32_t FreeCoinAmount(std::int32_t claims) {
    // A damaged record may hold a negative count: it still starts at the first amount.
    return claims < 3 ? 2000 + 1000 * std::max(claims, 0) : 5000;
}

// Appended piece by piece: gcc 12 misreads operator+ on short strings as an overlapping copy.
std::string FreeCoinLabel(std::int32_t amount) {
    std::string label = "+";
    label += FormatN0(amount);
    return label;
}

// Nothing is capped, so 12 of 10 reads 12/10.
std::string Progress(std::int32_t have, std::int32_t need) {
    std::string text = std::to_string(have);
    text += '/';
    text += std::to_string(need);
    return text;
}

// The values are matched to Price by position, and several neighbours have the same type, so a
// swapped pair would still compile. Keep both overloads in step with the struct.
Price PriceOf(const CarModel& car) {
    return {car.Unlock,       car.UnlockType, car.Price,      car.CurrentAds,
            car.UnlockByCard, car.PriceCard,  car.CurrentCard};
}

Price PriceOf(const CustomModel& item) {
    return {item.Unlock,       item.UnlockType, item.Price,      item.CurrentAds,
            item.UnlockByCard, item.PriceCard,  item.CurrentCard};
}

Controls ControlsFor(const Price& price, bool bikeOwned) {
    Controls controls;
    // An owned item on a locked bike gives no play, and the unlocked branch below turns the buy
    // controls off as well, so nothing is offered.
    controls.play = bikeOwned && price.unlocked;
    // Sets all three at once, so showing one control also hides the other two. A locked CARD price
    // gives gold off, adverts off, cards on.
    const auto only = [&controls](bool gold, bool ads, bool card) {
        controls.gold = gold;
        controls.ads = ads;
        controls.card = card;
    };
    if (price.unlocked) {
        only(false, false, false);
        return controls;
    }
    switch (price.type) {
    case PRICE_TYPE::CARD:
        only(false, false, true);
        break;
    case PRICE_TYPE::ADS:
        only(false, true, false);
        break;
    case PRICE_TYPE::GOLD:
        only(true, false, false);
        break;
    default:
        break; // not sold here: the controls keep their look
    }
    return controls;
}

// An amount equal to the price is enough: 500 gold meets a price of 500.
bool CanBuyWithGold(const Price& price, std::int32_t gold) {
    return price.type == PRICE_TYPE::GOLD && gold >= price.price;
}

// Looks at the byCard flag and not at the price type, which is what ControlsFor goes by.
bool CanBuyWithCards(const Price& price) {
    return price.byCard && price.currentCard >= price.priceCard;
}

namespace {

/// The advert rewards that buy or claim the thing on show in each tab.
struct SlotAdverts {
    CUSTOMIZE_SELECT state;
    ADTYPE buy;
    ADTYPE claim;
};
// No value appears twice in a column, so a search by any column finds one row at most. A new tab
// needs a row here and a larger array size.
constexpr std::array<SlotAdverts, 4> kSlotAdverts{{
    {CUSTOMIZE_SELECT::Car, ADTYPE::BUY_CAR, ADTYPE::CLAIM_CAR},
    {CUSTOMIZE_SELECT::Char, ADTYPE::BUY_CHAR, ADTYPE::CLAIM_CHAR},
    {CUSTOMIZE_SELECT::Helmet, ADTYPE::BUY_HELMET, ADTYPE::CLAIM_HELMET},
    {CUSTOMIZE_SELECT::Wheel, ADTYPE::BUY_WHEEL, ADTYPE::CLAIM_WHEEL},
}};

// The pointer leads into the constant table, so it stays valid after the call; null means no row
// matched.
template <typename Match> const SlotAdverts* FindSlot(Match match) {
    const auto found = std::find_if(kSlotAdverts.begin(), kSlotAdverts.end(), match);
    return found == kSlotAdverts.end() ? nullptr : &*found;
}

} // namespace

std::optional<ADTYPE> BuyAdType(CUSTOMIZE_SELECT state) {
    const SlotAdverts* slot = FindSlot([state](const SlotAdverts& s) { return s.state == state; });
    return slot ? std::optional(slot->buy) : std::nullopt;
}

std::optional<CUSTOMIZE_SELECT> BuyAdState(ADTYPE type) {
    const SlotAdverts* slot = FindSlot([type](const SlotAdverts& s) { return s.buy == type; });
    return slot ? std::optional(slot->state) : std::nullopt;
}

// Searches the claim column only, so BUY_CAR finds nothing here although CLAIM_CAR gives Car.
std::optional<CUSTOMIZE_SELECT> ClaimAdState(ADTYPE type) {
    const SlotAdverts* slot = FindSlot([type](const SlotAdverts& s) { return s.claim == type; });
    return slot ? std::optional(slot->state) : std::nullopt;
}

// The id is stored as given, so the caller has to make sure that it exists and is unlocked.
void Equip(PlayerModel& player, CUSTOMIZE_SELECT state, std::int32_t id) {
    switch (state) {
    case CUSTOMIZE_SELECT::Car:
        player.currentCar = id;
        break;
    case CUSTOMIZE_SELECT::Char:
        player.currentChar = id;
        break;
    case CUSTOMIZE_SELECT::Helmet:
        player.currentHelmet = id;
        break;
    case CUSTOMIZE_SELECT::Wheel:
        player.currentWheel = id;
        break;
    default:
        break;
    }
}

void EquipItem(PlayerModel& player, CUSTOM_TYPE type, std::int32_t id) {
    // Colours have no tab, so StateOf would answer None and Equip would select nothing; they are
    // written here directly.
    if (type == CUSTOM_TYPE::COLOR)
        player.currentColor = id;
    else
        Equip(player, StateOf(type), id);
}

// Never answers Car, because bikes are not item slots.
CUSTOMIZE_SELECT StateOf(CUSTOM_TYPE type) {
    switch (type) {
    case CUSTOM_TYPE::CHARACTER:
        return CUSTOMIZE_SELECT::Char;
    case CUSTOM_TYPE::HELMET:
        return CUSTOMIZE_SELECT::Helmet;
    case CUSTOM_TYPE::WHEEL:
        return CUSTOMIZE_SELECT::Wheel;
    default:
        return CUSTOMIZE_SELECT::None;
    }
}

} // namespace Pellam::GarageRules
