#pragma once
/// The garage's purchase rules as plain functions over the catalogue records and the player
/// record: the free-coin amounts, which purchase controls a thing on show needs, what each buy
/// button may do, the rewarded-video reasons of each tab, and equipping into the player's fields.

#include "data/catalogue/CarModel.h"
#include "data/catalogue/CustomModel.h"
#include "data/records/Enums.h"
#include "ads/RewardedAdverts.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Pellam {

struct PlayerModel;

namespace GarageRules {

/// The coins of the next free-coin claim after `claims` earlier ones: 2000, 3000, 4000, then 5000.
std::int32_t FreeCoinAmount(std::int32_t claims);
/// "+2,000".
std::string FreeCoinLabel(std::int32_t amount);
/// "3/10".
std::string Progress(std::int32_t have, std::int32_t need);

/// The price fields shared by bikes and items.
struct Price {
    bool unlocked = false;
    PRICE_TYPE type = PRICE_TYPE::FREE;
    std::int32_t price = 0; ///< gold, or adverts for ADS
    std::int32_t currentAds = 0;
    bool byCard = false;
    std::int32_t priceCard = 0;
    std::int32_t currentCard = 0;
};
Price PriceOf(const CarModel& car);
Price PriceOf(const CustomModel& item);

/// Which purchase controls show; an empty one keeps whatever it showed before.
struct Controls {
    bool play = false;
    std::optional<bool> gold, ads, card;
};
/// For a bike `bikeOwned` is its own unlock; for an item, that of the bike on show.
Controls ControlsFor(const Price& price, bool bikeOwned);

/// The buy buttons: gold needs a GOLD price and enough gold; cards need the card unlock and
/// enough cards. Anything else goes to the unlock offer.
bool CanBuyWithGold(const Price& price, std::int32_t gold);
bool CanBuyWithCards(const Price& price);

/// The rewarded video a buy-by-adverts press asks for in each tab (none for None).
std::optional<ADTYPE> BuyAdType(CUSTOMIZE_SELECT state);
/// The tab a buy-by-adverts reward belongs to (none for every other reason).
std::optional<CUSTOMIZE_SELECT> BuyAdState(ADTYPE type);
/// The same for the unlock offer's rewards.
std::optional<CUSTOMIZE_SELECT> ClaimAdState(ADTYPE type);

/// Selects `id` in the player's field of the tab; None selects nothing.
void Equip(PlayerModel& player, CUSTOMIZE_SELECT state, std::int32_t id);
/// The same by item slot: colours, wheels, riders and helmets; other slots select nothing.
void EquipItem(PlayerModel& player, CUSTOM_TYPE type, std::int32_t id);
/// The tab that shows items of this slot (None for slots without a tab).
CUSTOMIZE_SELECT StateOf(CUSTOM_TYPE type);

} // namespace GarageRules
} // namespace Pellam
