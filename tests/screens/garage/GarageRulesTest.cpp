// The purchase rules: free-coin amounts, which controls a price shows, what the buy buttons may do.
#include "screens/garage/GarageRules.h"

#include "data/records/PlayerModel.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

using namespace GarageRules;

// Pins the garage's purchase rules as plain functions, with no engine or screen running. The
// tables give each rule its inputs and expected results, and the traces name the failing row.
// Prices decide the visible controls and whether a buy button may act; advert reasons and equip
// slots are then checked against the tabs and player fields they belong to.
TEST(GarageRulesTest, FreeCoinsGrowByAThousandUpToFiveThousand) {
    // The amount is 2,000 plus 1,000 for each earlier claim: 2 claims give 4,000, 3 give 5,000,
    // and a fourth adds nothing more. A negative count such as -2 pays like zero.
    const struct {
        int claims, amount;
        const char* label;
    } cases[] = {{0, 2000, "+2,000"}, {1, 3000, "+3,000"}, {2, 4000, "+4,000"},
                 {3, 5000, "+5,000"}, {4, 5000, "+5,000"}, {-2, 2000, "+2,000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claims);
        EXPECT_EQ(FreeCoinAmount(c.claims), c.amount);
        EXPECT_EQ(FreeCoinLabel(FreeCoinAmount(c.claims)), c.label);
    }
}

TEST(GarageRulesTest, EachPriceTypeShowsItsOwnControl) {
    // An empty optional differs from false: false hides a control, while empty gives no
    // instruction for it.
    const std::optional<bool> keep;
    const struct {
        Price price;
        bool bikeOwned;
        bool play;
        std::optional<bool> gold, ads, card;
    } cases[] = {
        {{true, PRICE_TYPE::GOLD}, true, true, false, false, false},
        {{true, PRICE_TYPE::FREE}, false, false, false, false, false}, // owned item on a locked bike
        {{false, PRICE_TYPE::GOLD}, true, false, true, false, false},
        {{false, PRICE_TYPE::ADS}, true, false, false, true, false},
        {{false, PRICE_TYPE::CARD}, true, false, false, false, true},
        {{false, PRICE_TYPE::LEVEL}, true, false, keep, keep, keep},
        {{false, PRICE_TYPE::FREE}, true, false, keep, keep, keep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.price.type));
        const Controls controls = ControlsFor(c.price, c.bikeOwned);
        EXPECT_EQ(controls.play, c.play);
        EXPECT_EQ(controls.gold, c.gold);
        EXPECT_EQ(controls.ads, c.ads);
        EXPECT_EQ(controls.card, c.card);
    }
}

TEST(GarageRulesTest, BuyButtonsNeedTheirOwnPriceAndEnough) {
    // The limit is inclusive: 2,500 gold buys at 2,500, and 2,499 does not.
    Price gold{false, PRICE_TYPE::GOLD, 2500};
    EXPECT_TRUE(CanBuyWithGold(gold, 2500));
    EXPECT_FALSE(CanBuyWithGold(gold, 2499));
    Price ads{false, PRICE_TYPE::ADS, 3};
    EXPECT_FALSE(CanBuyWithGold(ads, 100000)); // an advert price is not a gold amount

    // The last two values are 10 cards needed and 9 held, so one more card tips the result.
    Price cards{false, PRICE_TYPE::CARD, 0, 0, true, 10, 9};
    EXPECT_FALSE(CanBuyWithCards(cards));
    cards.currentCard = 10;
    EXPECT_TRUE(CanBuyWithCards(cards));
    // Enough cards are not sufficient alone; the price must also be flagged as payable by card.
    cards.byCard = false;
    EXPECT_FALSE(CanBuyWithCards(cards));
}

TEST(GarageRulesTest, RewardReasonsMapToTheirTabsOnly) {
    for (auto state :
         {CUSTOMIZE_SELECT::Car, CUSTOMIZE_SELECT::Char, CUSTOMIZE_SELECT::Helmet, CUSTOMIZE_SELECT::Wheel}) {
        // Stops the test before the lines below dereference an empty result.
        ASSERT_TRUE(BuyAdType(state));
        EXPECT_EQ(BuyAdState(*BuyAdType(state)), state);
        EXPECT_EQ(ClaimAdState(*BuyAdType(state)), std::nullopt);
    }
    EXPECT_EQ(BuyAdType(CUSTOMIZE_SELECT::None), std::nullopt);
    EXPECT_EQ(static_cast<int>(*BuyAdType(CUSTOMIZE_SELECT::Wheel)), 13);
    EXPECT_EQ(ClaimAdState(ADTYPE::CLAIM_CAR), CUSTOMIZE_SELECT::Car);
    EXPECT_EQ(ClaimAdState(ADTYPE::CLAIM_WHEEL), CUSTOMIZE_SELECT::Wheel);
    for (auto other : {ADTYPE::REVIVE, ADTYPE::FREE_COIN, ADTYPE::SPIN, ADTYPE::TIME_UP})
        EXPECT_EQ(BuyAdState(other), std::nullopt);
}

TEST(GarageRulesTest, EquipFillsTheSlotsField) {
    PlayerModel player;
    EquipItem(player, CUSTOM_TYPE::HELMET, 4);
    EquipItem(player, CUSTOM_TYPE::CHARACTER, 3);
    EquipItem(player, CUSTOM_TYPE::WHEEL, 2);
    EquipItem(player, CUSTOM_TYPE::COLOR, 5);
    // Copied after the four equips, so the comparison shows that a decal, which has no field here,
    // changes nothing.
    const PlayerModel before = player;
    EquipItem(player, CUSTOM_TYPE::DECAL, 9);
    EXPECT_EQ(player, before);
    EXPECT_EQ(player.currentHelmet, 4);
    EXPECT_EQ(player.currentChar, 3);
    EXPECT_EQ(player.currentWheel, 2);
    EXPECT_EQ(player.currentColor, 5);
    Equip(player, CUSTOMIZE_SELECT::Car, 6);
    EXPECT_EQ(player.currentCar, 6);
}

} // namespace
} // namespace Pellam::test
