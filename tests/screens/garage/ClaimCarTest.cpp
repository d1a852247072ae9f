// The unlock offer: advert counts that survive closing, the unlock and its message, the blueprint
// offer and the lucky-spin target.
#include "GarageUiHarness.h"

namespace Pellam::test {
namespace {

class ClaimCarTest : public GarageUi {
protected:
    void SetUp() override { BuildShowroom(); }
    /// Opens the offer for bike `carId` through a buy press that cannot be paid.
    void OfferBike(int carId) {
        ShowGarage();
        // The gold has to be gone before the press, because a bike that can be paid for would be
        // bought and no offer would open.
        player().currentGold = 0;
        garage->LoadCar(*data->GetCar(carId, 0));
        Tap("BtnBuy");
        // The offer needs some frames to come up before its state can be checked.
        Step(30);
        ASSERT_TRUE(OfferUp());
    }
    // Finish reports the outcome of an advert for a given reason, and a test may call it without
    // pressing a button first. The fixture without this member runs with no advert service at all.
    FakeAdverts ads;
};

TEST_F(ClaimCarTest, AdvertCountSurvivesClosingThenUnlocksAndOffersToDrive) {
    OfferBike(2); // 2,500 gold or 3 adverts
    EXPECT_EQ(Offer()->titlePopup->text, "GET BIKE");
    EXPECT_EQ(TextOf("TxtAdsCount"), "0/3");
    EXPECT_EQ(TextOf("TxtNotEnough"), "Not enough gold, Do you want to unlock for free?");
    EXPECT_TRUE(Shown("BtnAdsClaimBike"));
    EXPECT_FALSE(Shown("BtnOfferDrive"));
    EXPECT_FALSE(Shown("TxtClaim"));
    EXPECT_FALSE(Shown("BtnGetBluePrint"));

    Tap("BtnAdsClaimBike");
    EXPECT_EQ(ads.requested, std::vector<ADTYPE>{ADTYPE::CLAIM_CAR});
    ads.Finish(ADTYPE::CLAIM_CAR);
    ads.Finish(ADTYPE::BUY_CAR); // the panel's reason: not this screen's (and the panel is hidden)
    // Of the three results only the first counts: the second carries another reason and the third
    // was not completed. The count therefore stands at 1/3 and not 3/3.
    ads.Finish(ADTYPE::CLAIM_CAR, false);
    EXPECT_EQ(TextOf("TxtAdsCount"), "1/3");
    Tap("BtnClose");
    Step(30);
    EXPECT_FALSE(OfferUp());
    EXPECT_TRUE(UIManager::Instance->GetUI<UIGarage>()->gameObject().activeSelf());

    // The offer is opened afresh, so the 1/3 below can only come from progress kept outside the
    // popup.
    OfferBike(2);
    EXPECT_EQ(TextOf("TxtAdsCount"), "1/3");
    ads.Finish(ADTYPE::CLAIM_CAR);
    EXPECT_EQ(TextOf("TxtAdsCount"), "2/3");
    // Two of three adverts must not unlock the bike; the third one unlocks it, equips it and saves
    // the choice in the same step.
    EXPECT_FALSE(data->GetCar(2, 0)->Unlock);
    ads.Finish(ADTYPE::CLAIM_CAR);
    EXPECT_TRUE(data->GetCar(2, 0)->Unlock);
    EXPECT_EQ(player().currentCar, 2);
    // This reads the stored copy, which shows that the new bike was saved and not just set on the
    // player in memory.
    EXPECT_EQ(store->stored->currentCar, 2);
    EXPECT_TRUE(Shown("TxtClaim"));
    EXPECT_EQ(TextOf("TxtClaim"), "You get a new bike");
    EXPECT_FALSE(Shown("TxtNotEnough"));
    EXPECT_FALSE(Shown("BtnAdsClaimBike"));
    EXPECT_TRUE(Shown("BtnOfferDrive"));
}

TEST_F(ClaimCarTest, BlueprintHelmetOffersOnlyTheLuckySpinWithItsTarget) {
    ShowGarage();
    Tap("TabHelmet");
    CustomModel& helmet = *data->GetHelmet(5); // sold for cards
    // The item is loaded directly, without a tile press, and the card button then shows its cost
    // as 0 of 10 blueprints.
    garage->LoadCustom(helmet);
    EXPECT_EQ(TextOf("BtnBuyCard"), "0/10");
    Tap("BtnBuyCard");
    Step(30);
    ASSERT_TRUE(OfferUp());
    EXPECT_EQ(Offer()->titlePopup->text, "NOT ENOUGH BLUEPRINTS");
    EXPECT_EQ(TextOf("TxtNotEnough"), "Get blueprints in lucky spin!");
    EXPECT_TRUE(Shown("BtnGetBluePrint"));
    EXPECT_FALSE(Shown("TxtAdsCount"));
    for (const char* button : {"BtnAdsClaimBike", "BtnAdsClaimChar", "BtnAdsClaimHelmet", "BtnAdsClaimWheel"})
        EXPECT_FALSE(Shown(button)) << button;

    // The target stays empty unless the press calls the hook, so the later check on it also proves
    // that the call was made.
    std::optional<CustomSpinTarget> target;
    Offer()->setLuckyWheelTarget = [&target](const CustomSpinTarget& t) { target = t; };
    Tap("BtnGetBluePrint");
    EXPECT_TRUE(player().isLuckySpinCustom);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->customModel, &helmet);
    // Only the pointer and state of the item's own kind are filled, so the receiver can tell a
    // helmet target from a bike target.
    EXPECT_EQ(target->carModel, nullptr);
    EXPECT_EQ(target->isHelmetState, CUSTOMIZE_SELECT::Helmet);
    EXPECT_EQ(target->isCarState, CUSTOMIZE_SELECT::None);
}

TEST_F(ClaimCarTest, ItemOfferUnlocksWithItsOwnReasonOnly) {
    ShowGarage();
    Tap("TabWheel");
    CustomModel& wheel = *data->GetWheel(2); // 1,000 gold
    // The catalogue gives this wheel no video count, which would make a single reward enough. With
    // 2 the test can see that the first matching reward only counts and the second unlocks.
    wheel.PriceAds = 2;
    garage->LoadCustom(wheel);
    Tap("BtnBuy");
    Step(30);
    ASSERT_TRUE(OfferUp());
    EXPECT_EQ(Offer()->titlePopup->text, "GET WHEEL");
    EXPECT_TRUE(Shown("BtnAdsClaimWheel"));
    EXPECT_FALSE(Shown("BtnAdsClaimBike"));
    ads.Finish(ADTYPE::CLAIM_HELMET); // another slot's reward does not count for the wheel
    EXPECT_EQ(wheel.CurrentAds, 0);
    ads.Finish(ADTYPE::CLAIM_WHEEL);
    ads.Finish(ADTYPE::CLAIM_WHEEL);
    EXPECT_TRUE(wheel.Unlock);
    EXPECT_EQ(player().currentWheel, 2);
    EXPECT_EQ(TextOf("TxtClaim"), "You get a new wheel");
    EXPECT_FALSE(Shown("BtnAdsClaimWheel"));
}

TEST_F(ClaimCarTest, ClosingAnItemOfferReopensTheGarageOnBikesWithTheTabsWorking) {
    ShowGarage();
    Tap("TabHelmet");
    player().currentGold = 0;
    garage->LoadCustom(*data->GetHelmet(2));
    Tap("BtnBuy");
    Step(30);
    ASSERT_TRUE(OfferUp());
    EXPECT_EQ(Offer()->titlePopup->text, "GET HELMET");
    Tap("BtnClose");
    Step(30);
    // The garage and the panel each keep their own current state. Both have to return to bikes, or
    // the list on show and the item on the stand would disagree.
    EXPECT_EQ(garage->currentState, CUSTOMIZE_SELECT::Car);
    EXPECT_EQ(Panel().currentState, CUSTOMIZE_SELECT::Car);
    EXPECT_TRUE(Shown("ListBike"));
    // Switching once more shows that the tabs still respond after the state was reset from outside
    // them.
    Tap("TabHelmet");
    EXPECT_EQ(Panel().currentState, CUSTOMIZE_SELECT::Helmet);
    EXPECT_TRUE(Shown("ListHelmet"));
}

// There is no advert object in this fixture, so the claim button has to work without a service.
class ClaimCarWithoutAdvertsTest : public GarageUi {
protected:
    void SetUp() override { BuildShowroom(); }
};

TEST_F(ClaimCarWithoutAdvertsTest, FreeCountsAVideoAndTheCountSaysWhatItCounts) {
    ASSERT_EQ(RewardedAdverts::Instance, nullptr);
    ShowGarage();
    player().currentGold = 0;
    garage->LoadCar(*data->GetCar(2, 0)); // 3 videos
    Tap("BtnBuy");
    Step(30);
    ASSERT_TRUE(OfferUp());
    EXPECT_EQ(TextOf("TxtAdsCount"), "0/3");
    EXPECT_TRUE(Shown("TxtAdsCaption"));
    EXPECT_EQ(TextOf("TxtAdsCaption"), "VIDEOS WATCHED");
    Tap("BtnAdsClaimBike");
    // With no service to wait for, the press itself counts as a watched video, and no Finish call
    // is needed.
    EXPECT_EQ(TextOf("TxtAdsCount"), "1/3") << "FREE does something without the advert service";
    Tap("BtnClose");
    Step(30);

    Tap("TabWheel");
    CustomModel& wheel = *data->GetWheel(2); // gold, no video count in the catalogue
    ASSERT_EQ(wheel.PriceAds, 0);
    garage->LoadCustom(wheel);
    Tap("BtnBuy");
    Step(30);
    ASSERT_TRUE(OfferUp());
    // A video count of 0 is treated as 1, so the label reads 0/1 and the single press below is
    // enough to unlock the wheel.
    EXPECT_EQ(TextOf("TxtAdsCount"), "0/1") << "one video, and the count says so";
    Tap("BtnAdsClaimWheel");
    EXPECT_TRUE(wheel.Unlock);
    EXPECT_EQ(TextOf("TxtClaim"), "You get a new wheel");
    EXPECT_TRUE(Shown("BtnOfferDrive"));
}

TEST(SpinTargetTest, BikeRiderAndOtherItemTargets) {
    CarModel bike;
    CustomModel item;
    // Both pointers are passed in each call, and the kind decides which one is kept: the bike for
    // Car, the item for the others. The unused pointer must come back null.
    const CustomSpinTarget car = SpinTargetFor(CUSTOMIZE_SELECT::Car, &bike, &item);
    EXPECT_EQ(car.isCarState, CUSTOMIZE_SELECT::Car);
    EXPECT_EQ(car.carModel, &bike);
    EXPECT_EQ(car.customModel, nullptr);
    const CustomSpinTarget rider = SpinTargetFor(CUSTOMIZE_SELECT::Char, &bike, &item);
    EXPECT_EQ(rider.isCharState, CUSTOMIZE_SELECT::Char);
    EXPECT_EQ(rider.isHelmetState, CUSTOMIZE_SELECT::None);
    EXPECT_EQ(rider.carModel, nullptr);
    const CustomSpinTarget wheel = SpinTargetFor(CUSTOMIZE_SELECT::Wheel, &bike, &item);
    EXPECT_EQ(wheel.isCharState, CUSTOMIZE_SELECT::None);
    EXPECT_EQ(wheel.isHelmetState, CUSTOMIZE_SELECT::Helmet); // wheels count as the helmet kind
    EXPECT_EQ(wheel.customModel, &item);
}

} // namespace
} // namespace Pellam::test
