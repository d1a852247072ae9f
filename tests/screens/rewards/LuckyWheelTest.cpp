// The spin screen and its wheel on the main canvas: the sectors of the daily and the custom wheel,
// the guaranteed first custom spin, a spin's length, landing and pointer ticks, and the gold paid
// once on close.
#include "../result/ScreenHarness.h"
#include "screens/garage/UIClaimCar.h"
#include "screens/garage/UIGarage.h"
#include "screens/garage/UIGarageButton.h"
#include "screens/garage/UIGarageCustomize.h"
#include "screens/rewards/UIGacha.h"
#include "screens/rewards/UILuckyWheel.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <cmath>
#include <set>

namespace Pellam::test {
namespace {

RewardModel Gold(std::int32_t id, std::int32_t amount) {
    RewardModel reward;
    reward.ID = id;
    reward.Type = REWARD_TYPE::GOLD;
    reward.Value = amount;
    return reward;
}

// Value is 1 because a card prize stands for a single card; the bike's count goes up by one when
// it is won.
RewardModel Card(std::int32_t id, REWARD_TYPE target, std::int32_t targetId) {
    RewardModel reward;
    reward.ID = id;
    reward.Type = REWARD_TYPE::CARD;
    reward.TargetType = target;
    reward.TargetID = targetId;
    reward.Value = 1;
    return reward;
}

/// Gold entries 1..13 (amount 100 x ID), then cards for bikes 2, 4 and 1, helmet 2.
RewardData DailyTable() {
    RewardData table{REWARD_DATA_TYPE::GACHA, {}};
    // Thirteen gold entries are more than eleven sectors can hold, so a sector taken from beyond
    // the head of the table would show up as ID 12 or 13.
    for (int id = 1; id <= 13; ++id)
        table.listItems.push_back(Gold(id, 100 * id));
    table.listItems.push_back(Card(14, REWARD_TYPE::CAR, 2));
    table.listItems.push_back(Card(15, REWARD_TYPE::CAR, 4));
    table.listItems.push_back(Card(16, REWARD_TYPE::CAR, 1));
    table.listItems.push_back(Card(17, REWARD_TYPE::HELMET, 2));
    return table;
}

// Fills both prize tables and the seed before the screen is first shown. Gold starts at 0, so a
// balance read later is exactly what the wheel has paid.
class LuckyWheel : public ScreenHarness {
protected:
    LuckyWheel() {
        screen = static_cast<UIGacha*>(UIManager::Instance->GetPopup<UIGacha>());
        wheel = screen->_uiLuckyWheel;
        // The wheel wakes (and copies its tables) when the screen is first shown.
        wheel->gachaData = DailyTable();
        wheel->gachaCustomData = {REWARD_DATA_TYPE::GACHA,
                                  {Gold(1, 300), Gold(2, 200), Gold(3, 50), Gold(4, 75), Gold(5, 90)}};
        wheel->Seed(11);
        player().currentGold = 0;
    }
    void Show(bool custom) {
        // The flag picks the daily or the custom wheel, so it has to be set before the screen is
        // shown.
        player().isLuckySpinCustom = custom;
        UIManager::Instance->ShowPopup<UIGacha>();
        Seconds(0.5f);
    }
    void OpenCards(bool open) {
        // Bikes 2 and 4 are the targets of table entries 14 and 15; opening them makes those cards
        // eligible. Entries 16 and 17, for bike 1 and a helmet, are expected in neither case.
        for (int id : {2, 4}) {
            CarModel* car = data->cars->Find(id);
            car->UnlockByCard = open;
            car->PriceCard = 3;
        }
    }
    /// Runs one spin to its end and the prize display after it; returns the won slot.
    RewardModel SpinToEnd() {
        RewardModel won;
        auto handle = wheel->OnSpinComplete.Add([&won](const RewardModel& r) { won = r; });
        Seconds(wheel->maxLerpRotationTime + 0.1f);
        // The handler holds a reference to a local, so it is removed before this function returns.
        // The longer wait afterwards lets the prize display finish, so the next spin can start.
        wheel->OnSpinComplete.Remove(handle);
        Seconds(3.2f);
        return won;
    }

    UIGacha* screen = nullptr;
    UILuckyWheel* wheel = nullptr;
};

TEST_F(LuckyWheel, DailySectorsPutOpenCardsFirstThenTheShuffledHeadOfTheTable) {
    // Eleven sectors in both cases: with the cards closed they are gold 1 to 11, with them open
    // cards 14 and 15 followed by gold 1 to 9.
    const struct {
        bool open;
        std::vector<std::int32_t> cards; ///< IDs of the card sectors, in order at the front
    } cases[] = {{false, {}}, {true, {14, 15}}};
    Show(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        OpenCards(c.open);
        wheel->InitGacha();
        const auto& slots = wheel->slots();
        ASSERT_EQ(slots.size(), 11u);
        for (std::size_t i = 0; i < c.cards.size(); ++i)
            EXPECT_EQ(slots[i].ID, c.cards[i]);
        // The gold is shuffled, so it is compared as a set. A repeated sector would also be
        // caught, as the set would come out smaller than the expected head.
        std::set<std::int32_t> rest;
        for (std::size_t i = c.cards.size(); i < slots.size(); ++i)
            rest.insert(slots[i].ID);
        std::set<std::int32_t> head;
        for (std::int32_t id = 1; id <= static_cast<std::int32_t>(11 - c.cards.size()); ++id)
            head.insert(id);
        EXPECT_EQ(rest, head) << "the remaining sectors come from the head of the table";
        // Twenty draws must all name a gold sector, even in the case where two card sectors are on
        // the wheel.
        for (int spin = 0; spin < 20; ++spin)
            EXPECT_EQ(slots[static_cast<std::size_t>(wheel->FixedReward())].Type, REWARD_TYPE::GOLD);
    }
}

TEST_F(LuckyWheel, ASpinTakesFourSecondsLandsOnItsSectorAndTicksOncePerSectorPassed) {
    player().dailyGacha = 1;
    Show(false);
    EXPECT_EQ(screen->txtNote->text, UIGacha::kDailyNote);
    const float width = 360.0f / 11.0f;
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        const float start = std::fmod(wheel->angle(), 360.0f);
        const int ticksBefore = wheel->ticks();
        if (spin == 0) {
            // The single daily spin goes through the button. The later ones start at the step that
            // follows an advert, since this test has no advert service.
            screen->OnSpin();
        } else {
            screen->OnStartSpinAds();
        }
        ASSERT_TRUE(wheel->spinning());
        EXPECT_FALSE(screen->TurnButton->interactable);
        // The two waits, 3.9 s and then 0.15 s, put the end of the spin between 3.9 and 4.05 s.
        Seconds(3.9f);
        EXPECT_TRUE(wheel->spinning()) << "still turning before 4 s";
        Seconds(0.15f);
        ASSERT_FALSE(wheel->spinning());
        // The wheel turns in the negative direction: eleven full turns plus the angle of the drawn
        // sector. The resting angle is kept within one turn, hence the remainder in the check.
        const float final = -(wheel->sectorAngles()[static_cast<std::size_t>(wheel->award())] + 11 * 360.0f);
        EXPECT_NEAR(wheel->angle(), std::fmod(final, 360.0f), 1e-3f) << "lands exactly on the chosen sector";
        // Counts sector boundaries between start and end. Eleven turns of eleven sectors make 121,
        // less at most ten already behind the start, so more than 110 remain. Rounding at a
        // boundary may shift the tick count by one.
        const int passed = std::abs(static_cast<int>(final / width) - static_cast<int>(start / width));
        EXPECT_NEAR(wheel->ticks() - ticksBefore, passed, 1) << "one tick per sector boundary";
        EXPECT_GT(passed, 10 * 11);
        Seconds(3.2f);
    }
}

TEST_F(LuckyWheel, GoldWonIsCollectedOnScreenAndPaidOnceOnClose) {
    player().dailyGacha = 1;
    Show(false);
    screen->OnSpin();
    const RewardModel first = SpinToEnd();
    EXPECT_EQ(player().dailyGacha, 0);
    EXPECT_TRUE(screen->iconVideo->activeSelf()) << "the next spin takes an advert";
    screen->OnSpin();
    // The free spin is used up and no advert can be shown, so this press must start nothing. The
    // spin count of 2 below confirms that it was not counted either.
    EXPECT_FALSE(wheel->spinning()) << "without an advert service a paid spin does nothing";
    screen->OnStartSpinAds();
    const RewardModel second = SpinToEnd();
    ASSERT_EQ(first.Type, REWARD_TYPE::GOLD);
    ASSERT_EQ(second.Type, REWARD_TYPE::GOLD);
    EXPECT_EQ(player().currentGold, 0) << "nothing is paid before the close";
    EXPECT_EQ(screen->totalGoldCollect, first.Value + second.Value);
    EXPECT_EQ(player().spinCount, 2);

    screen->OnClose();
    // Closing twice must pay the collected total once.
    screen->OnClose();
    EXPECT_EQ(player().currentGold, first.Value + second.Value);
    EXPECT_FLOAT_EQ(data->wallet().goldWinLevel, static_cast<float>(first.Value + second.Value));
    Seconds(0.5f);
    EXPECT_TRUE(UIManager::Instance->GetPopup<UIGarage>()->isActiveAndEnabled());
}

TEST_F(LuckyWheel, TheFirstCustomSpinWinsTheTargetsCard) {
    CarModel* bike = data->cars->Find(4);
    bike->UnlockByCard = true;
    bike->PriceCard = 10;
    bike->IsFreeLuckySpinCustom = true;
    const int cardsBefore = bike->CurrentCard;
    // The target is given before the screen is shown, because the sectors are built around it.
    screen->SetTarget(SpinTargetFor(CUSTOMIZE_SELECT::Car, bike, nullptr));
    Show(true);
    const auto& slots = wheel->slots();
    ASSERT_EQ(slots.size(), 11u);
    // Cards take the even sectors and gold the odd ones: six cards and five gold, which uses all
    // five entries of the custom table.
    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i].Type, i % 2 == 0 ? REWARD_TYPE::CARD : REWARD_TYPE::GOLD) << i;
    EXPECT_EQ(slots[0].TargetID, 4);
    EXPECT_EQ(slots[1].Value, 300) << "gold from the head of the custom table";
    EXPECT_FALSE(screen->iconVideo->activeSelf()) << "the first spin is free";
    EXPECT_EQ(screen->txtNote->text, UIGacha::kCustomNote) << "not the daily wheel's note";

    screen->OnSpin();
    // The guaranteed win is sector 0, the target's own card. The free flag is already cleared when
    // the spin starts, not when it ends.
    EXPECT_EQ(wheel->award(), 0);
    EXPECT_FALSE(bike->IsFreeLuckySpinCustom);
    const RewardModel won = SpinToEnd();
    EXPECT_EQ(won.Type, REWARD_TYPE::CARD);
    EXPECT_EQ(bike->CurrentCard, cardsBefore + 1);
    EXPECT_TRUE(screen->iconVideo->activeSelf()) << "later spins take an advert";
    screen->OnSpin();
    EXPECT_FALSE(wheel->spinning());
}

TEST_F(LuckyWheel, TheGarageAndTheUnlockOfferHandOverToTheSpinScreen) {
    // Set to the opposite of what is expected, so the check below shows that the garage itself
    // switches back to the daily wheel.
    player().isLuckySpinCustom = true;
    auto* garage = static_cast<UIGarage*>(UIManager::Instance->GetPopup<UIGarage>());
    garage->gameObject().SetActive(true);
    garage->OnSpin();
    Seconds(0.5f);
    EXPECT_TRUE(screen->isActiveAndEnabled());
    EXPECT_FALSE(player().isLuckySpinCustom) << "the garage opens the daily wheel";
    EXPECT_EQ(wheel->slots().size(), 11u);

    auto* offer = static_cast<UIClaimCar*>(UIManager::Instance->GetPopup<UIClaimCar>());
    CarModel* bike = data->cars->Find(4);
    bike->UnlockByCard = true;
    bike->PriceCard = 10;
    offer->currentCar = bike;
    ASSERT_NE(offer->garageButton, nullptr);
    // The kind of target follows the list the garage is showing. It is set to bikes here and,
    // where the customize panel exists, there too, so that both agree.
    offer->garageButton->currentState = CUSTOMIZE_SELECT::Car; // an offer made on the bike list
    if (offer->garageCustomize) offer->garageCustomize->currentState = CUSTOMIZE_SELECT::Car;
    offer->gameObject().SetActive(true);
    offer->OpenLuckySpinCustom();
    Seconds(0.5f);
    EXPECT_TRUE(player().isLuckySpinCustom);
    EXPECT_EQ(wheel->carModel, bike) << "the offer's bike is the wheel's target";
    ASSERT_FALSE(wheel->slots().empty());
    EXPECT_EQ(wheel->slots()[0].TargetID, 4);
}

TEST_F(LuckyWheel, AWheelItemTargetHasNoSectorsAndDoesNotSpin) {
    // With a wheel item as the target there is nothing to build sectors from. StartSpin must then
    // return without spinning instead of drawing from an empty list.
    screen->SetTarget(SpinTargetFor(CUSTOMIZE_SELECT::Wheel, nullptr, data->GetWheel(2)));
    Show(true);
    EXPECT_TRUE(wheel->slots().empty());
    wheel->StartSpin();
    EXPECT_FALSE(wheel->spinning());
}

} // namespace
} // namespace Pellam::test
