// The garage screen and its purchase panel on the main canvas over the showroom: free coins, the
// name field, equip-on-show, gold purchases, advert-count unlocks and the play control.
#include "GarageUiHarness.h"
#include "data/DebugManager.h"
#include "screens/widgets/NumberFormat.h"
#include "ui/InputField.h"

namespace Pellam::test {
namespace {

// Drives the garage screen as a player would: a test shows it, taps controls by name, then reads
// the labels, the player record and the stored copy. The showroom is built in SetUp because Show
// loads bikes through its controller. Without a FakeAdverts object, free coins are paid at the
// tap; with one, the reward waits until the test raises the completion event.
class GarageScreenTest : public GarageUi {
protected:
    void SetUp() override { BuildShowroom(); }
    void Show(int carId) { garage->LoadCar(*data->GetCar(carId, 0)); }
};

TEST_F(GarageScreenTest, FreeCoinsWithoutAdvertsPayAtOnceAndGrow) {
    ShowGarage();
    std::int32_t gold = player().currentGold;
    EXPECT_EQ(TextOf("BtnFreeCoins"), "+2,000");
    // Each row is what the tap pays and the label it leaves. The amount stops growing at 5,000, so
    // the five taps add 19,000 in total.
    const struct {
        int paid;
        const char* next;
    } claims[] = {{2000, "+3,000"}, {3000, "+4,000"}, {4000, "+5,000"}, {5000, "+5,000"}, {5000, "+5,000"}};
    for (const auto& claim : claims) {
        Tap("BtnFreeCoins");
        gold += claim.paid;
        EXPECT_EQ(player().currentGold, gold);
        EXPECT_EQ(TextOf("BtnFreeCoins"), claim.next);
    }
    EXPECT_EQ(player().freeCoin, 5);
    // The stored copy is optional and is dereferenced next, so a save must have happened by now.
    ASSERT_TRUE(store->stored);
    EXPECT_EQ(store->stored->currentGold, gold);
    Seconds(3); // the coins fly, then the counter counts to the balance
    EXPECT_EQ(TextOf("Value"), FormatN0(gold));
}

TEST_F(GarageScreenTest, FreeCoinsWaitForTheirOwnCompletedVideo) {
    // Constructing it registers it as the advert service, so it has to exist before the tap.
    FakeAdverts ads;
    ShowGarage();
    const std::int32_t gold = player().currentGold;
    Tap("BtnFreeCoins");
    EXPECT_EQ(ads.requested, std::vector<ADTYPE>{ADTYPE::FREE_COIN});
    EXPECT_EQ(player().currentGold, gold);
    // Neither the right reason with an unfinished video nor a finished video for another reason
    // may pay.
    ads.Finish(ADTYPE::FREE_COIN, false);
    ads.Finish(ADTYPE::SPIN);
    EXPECT_EQ(player().currentGold, gold);
    ads.Finish(ADTYPE::FREE_COIN);
    EXPECT_EQ(player().currentGold, gold + 2000);
    // The label moves on by one step only, so the two rejected endings did not count as claims.
    EXPECT_EQ(TextOf("BtnFreeCoins"), "+3,000");
}

TEST_F(GarageScreenTest, NameFieldKeepsTheOldNameWhenEmptiedAndLimitsLength) {
    UIGarage& screen = ShowGarage();
    const std::string old = player().name;
    ASSERT_FALSE(old.empty());
    EXPECT_EQ(screen.inputField->text(), old);
    // The handler is called directly after the text is set. An empty name is refused, and the
    // field itself must go back to the old name too.
    screen.inputField->SetText("");
    screen.OnChangeName();
    EXPECT_EQ(player().name, old);
    EXPECT_EQ(screen.inputField->text(), old);

    screen.inputField->SetText("A much too long rider name");
    screen.OnChangeName();
    // The 26 characters are cut to the first 12, and the shortened name is what gets saved.
    EXPECT_EQ(player().name, "A much too l");
    EXPECT_EQ(store->stored->name, player().name);
}

TEST_F(GarageScreenTest, OwnedBikeOnShowIsEquippedLockedOneShowsItsPrice) {
    ShowGarage();
    // Unlocked before it is shown, because putting an owned bike on show is what equips and saves
    // it.
    data->UnlockCar(4);
    Show(4);
    EXPECT_EQ(player().currentCar, 4);
    EXPECT_EQ(store->stored->currentCar, 4);
    EXPECT_TRUE(Shown("BtnDrive"));
    EXPECT_FALSE(Shown("BtnBuy"));

    Show(6);
    // Looking at a locked bike must not change the equipped one, so bike 4 stays.
    EXPECT_EQ(player().currentCar, 4);
    EXPECT_FALSE(Shown("BtnDrive"));
    EXPECT_TRUE(Shown("BtnBuy"));
    EXPECT_EQ(TextOf("BtnBuy"), "12,000");
    EXPECT_FALSE(Shown("BtnBuyAds"));
    EXPECT_FALSE(Shown("BtnBuyCard"));
}

TEST_F(GarageScreenTest, GoldBikeThatCannotBeAffordedOpensTheOfferOtherwiseBuys) {
    ShowGarage();
    // One coin short of the price. The tap must then open the offer and leave the gold, the lock
    // and the equipped bike untouched.
    player().currentGold = 2499;
    Show(2); // 2,500 gold
    Tap("BtnBuy");
    // Tap runs a single frame; these frames give the offer time to come up.
    Step(30);
    EXPECT_TRUE(OfferUp());
    EXPECT_FALSE(data->GetCar(2, 0)->Unlock);
    EXPECT_EQ(player().currentGold, 2499);
    EXPECT_EQ(player().currentCar, 1);

    // Brings the garage back after the offer, since Tap requires its button to be active.
    ShowGarage();
    player().currentGold = 2600;
    Show(2);
    Tap("BtnBuy");
    EXPECT_FALSE(OfferUp());
    EXPECT_TRUE(data->GetCar(2, 0)->Unlock);
    EXPECT_EQ(player().currentCar, 2);
    // 2,600 less the price of 2,500.
    EXPECT_EQ(player().currentGold, 100);
    EXPECT_EQ(store->stored->currentGold, 100);
    // The forced reload shows it as owned.
    EXPECT_TRUE(Shown("BtnDrive"));
    EXPECT_FALSE(Shown("BtnBuy"));
}

TEST_F(GarageScreenTest, AdvertPricedBikeCountsOneThirdTwoThirdsThenUnlocks) {
    FakeAdverts ads;
    ShowGarage();
    Show(3); // three adverts
    ASSERT_TRUE(Shown("BtnBuyAds"));
    EXPECT_EQ(TextOf("BtnBuyAds"), "0/3");
    Tap("BtnBuyAds");
    EXPECT_EQ(ads.requested, std::vector<ADTYPE>{ADTYPE::BUY_CAR});

    // No frame runs between this and the label check, so the count must be updated within the
    // event itself.
    ads.Finish(ADTYPE::BUY_CAR);
    EXPECT_EQ(TextOf("BtnBuyAds"), "1/3");
    // Unfinished videos and other reasons change nothing.
    ads.Finish(ADTYPE::BUY_CAR, false);
    // These two videos did finish, but their reasons belong to a helmet and a revive, so the bike
    // stays at one of three.
    ads.Finish(ADTYPE::BUY_HELMET);
    ads.Finish(ADTYPE::REVIVE);
    EXPECT_EQ(TextOf("BtnBuyAds"), "1/3");
    EXPECT_EQ(data->GetCar(3, 0)->CurrentAds, 1);
    ads.Finish(ADTYPE::BUY_CAR);
    EXPECT_EQ(TextOf("BtnBuyAds"), "2/3");
    EXPECT_FALSE(data->GetCar(3, 0)->Unlock);

    // The third completed video reaches the price: the bike is unlocked, equipped and saved
    // without another tap.
    ads.Finish(ADTYPE::BUY_CAR);
    EXPECT_TRUE(data->GetCar(3, 0)->Unlock);
    EXPECT_EQ(player().currentCar, 3);
    EXPECT_EQ(store->stored->currentCar, 3);
    EXPECT_TRUE(Shown("BtnDrive"));
    EXPECT_FALSE(Shown("BtnBuyAds"));
}

TEST_F(GarageScreenTest, LockedHelmetHidesPlayUntilBoughtWithGold) {
    ShowGarage();
    Tap("TabHelmet");
    EXPECT_EQ(Panel().currentState, CUSTOMIZE_SELECT::Helmet);
    EXPECT_TRUE(Shown("BtnDrive")); // the equipped helmet, on an owned bike

    garage->LoadCustom(*data->GetHelmet(2)); // 800 gold
    // The bike is owned, but play needs the item on show to be owned as well. The locked helmet is
    // only previewed, so helmet 1 stays equipped.
    EXPECT_FALSE(Shown("BtnDrive"));
    EXPECT_TRUE(Shown("BtnBuy"));
    EXPECT_EQ(TextOf("BtnBuy"), "800");
    EXPECT_EQ(player().currentHelmet, 1);

    player().currentGold = 1000;
    Tap("BtnBuy");
    EXPECT_TRUE(data->GetHelmet(2)->Unlock);
    EXPECT_EQ(player().currentHelmet, 2);
    // 1,000 less 800, taken from the balance set after the helmet was put on show.
    EXPECT_EQ(player().currentGold, 200);
    EXPECT_TRUE(Shown("BtnDrive"));
    EXPECT_FALSE(Shown("BtnBuy"));
}

TEST_F(GarageScreenTest, BlueprintBikeNeedsAllItsCards) {
    ShowGarage();
    // A reference to the live record, so the card count written here is what Show reads, and the
    // unlock can be read back through it.
    CarModel& bike = *data->GetCar(5, 0); // 20 cards
    bike.CurrentCard = 19;
    Show(5);
    EXPECT_EQ(TextOf("BtnBuyCard"), "19/20");
    Tap("BtnBuyCard");
    Step(30);
    EXPECT_TRUE(OfferUp());
    EXPECT_FALSE(bike.Unlock);

    ShowGarage();
    bike.CurrentCard = 20;
    Show(5);
    Tap("BtnBuyCard");
    EXPECT_TRUE(bike.Unlock);
    // The purchase uses up the 20 cards.
    EXPECT_EQ(bike.CurrentCard, 0);
    EXPECT_EQ(player().currentCar, 5);
}

TEST_F(GarageScreenTest, DragAreaComesUpBehindTheControls) {
    ShowGarage();
    ASSERT_TRUE(Shown("UIDragGarage"));
    // Brings the rectangles up to date before the raycasts below read them.
    ui.UpdateLayout();
    // The first hit is the frontmost object; a point that hits nothing gives an empty name, which
    // fails the comparison with a message.
    const auto topmost = [this](glm::vec2 at) {
        const auto hits = ui.RaycastAll(at);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    };
    EXPECT_EQ(topmost({960, 540}), "UIDragGarage"); // the bike: dragging turns it
    EXPECT_EQ(topmost({1600, 125}), "BtnDrive");    // origin bottom left
}

TEST_F(GarageScreenTest, F9SwitchesDebugModeInDevelopmentBuildsOnly) {
    ShowGarage();
    EXPECT_FALSE(Shown("GameAdmin"));
    // Press and release each get a frame, so the input system sees one complete key stroke.
    input.InjectKey(SDL_SCANCODE_F9, true);
    Step(1);
    input.InjectKey(SDL_SCANCODE_F9, false);
    Step(1);
#ifdef NDEBUG
    EXPECT_FALSE(data->DebugMode);
    EXPECT_FALSE(Shown("GameAdmin"));
#else
    EXPECT_TRUE(data->DebugMode);
    EXPECT_TRUE(Shown("GameAdmin"));
#endif
}

TEST_F(GarageScreenTest, DebugPanelGoldShowsOnTheCounterAndItsActionsWork) {
    ShowGarage();
    DebugManager::Instance->ChangeDebugMode(); // the settings screen's hidden counter does this
    ASSERT_TRUE(Shown("GameAdmin"));
    const std::int32_t gold = player().currentGold;
    Tap("BtnDebugGold");
    EXPECT_EQ(player().currentGold, gold + 10000);
    Seconds(1.5f);
    EXPECT_EQ(TextOf("Value"), FormatN0(gold + 10000));

    // Two steps take the label to level 3; the next button then applies that level to the player.
    Tap("BtnDebugLevelNext");
    Tap("BtnDebugLevelNext");
    EXPECT_EQ(TextOf("TxtLevel"), "Level 3");
    Tap("BtnDebugLevel");
    EXPECT_EQ(player().currentLevel, 3);
    Tap("BtnDebugUnlockAll");
    EXPECT_TRUE(data->GetCar(8, 0)->Unlock);
}

TEST_F(GarageScreenTest, SettingsAndAMissingSpinScreenLeaveTheGarageThere) {
    UIGarage& screen = ShowGarage();
    // Being active is not enough, as a popup can be active while away from its place. It must also
    // rest within one unit of its anchored origin.
    auto garageUp = [&] {
        return screen.gameObject().activeInHierarchy() &&
               glm::length(screen.rectTransform->anchoredPosition()) < 1.0f;
    };
    tf::SceneObject* settings = Find("UISetting");
    ASSERT_NE(settings, nullptr);
    // Searched under the settings screen, because Find returns the first object of that name and
    // another popup's close button could come earlier. For the same reason it is pressed directly
    // and not through Tap.
    tf::SceneObject* close = Find("BtnClose", &settings->transform());
    ASSERT_NE(close, nullptr);
    Tap("BtnSetting");
    Seconds(0.5f);
    ASSERT_TRUE(close->activeInHierarchy());
    close->GetComponent<tf::Button>()->Press();
    Seconds(0.5f);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(garageUp()) << "SETTINGS, CLOSE: back in the garage";
    EXPECT_TRUE(Shown("BtnDrive"));

    tf::SceneObject* spin = Find("UIGacha");
    ASSERT_NE(spin, nullptr);
    Tap("BtnSpin");
    Seconds(0.5f);
    EXPECT_TRUE(spin->activeInHierarchy()) << "LUCKY SPIN opens the wheel";
    spin->GetComponent<PopupBase>()->Hide();
    UIManager::Instance->ShowPopup<UIGarage>();
    Seconds(0.5f);
    ASSERT_TRUE(garageUp());

    engine.Destroy(*spin); // a build without the spin screen
    // Lets the removal take effect before the tap, which must then find no wheel to open.
    Frame();
    Tap("BtnSpin");
    Seconds(0.5f);
    EXPECT_TRUE(garageUp()) << "a button whose screen is missing keeps the garage";
    EXPECT_TRUE(Shown("BtnSpin"));
}

} // namespace
} // namespace Pellam::test
