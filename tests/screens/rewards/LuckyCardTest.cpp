// The card draw in the lucky box on the main canvas: its prize pools (locked bikes' blueprints, the
// gold table once they are done and beside them from the eighth box on, damaged progress read
// safely), the free first card and the advert cards, the haul toast, and the way back to the garage
// through the complete screen exactly once.
#include "../result/ScreenHarness.h"
#include "data/catalogue/LevelModel.h"
#include "l10n/Localization.h"
#include "screens/result/UIComplete.h"
#include "screens/rewards/HaulMessage.h"
#include "screens/rewards/UICardItem.h"
#include "screens/rewards/UILuckyBox.h"
#include "screens/rewards/UILuckyCard.h"
#include "screens/widgets/UIToast.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui_kit/Navigator.h"

#include <fstream>
#include <set>

namespace Pellam::test {
namespace {

// One bike more than the draw may use: bikes 2 to 7 own the first six bike cards, and bike 8 is
// there to show that a seventh is left out.
constexpr int kBikes = 8;

/// Bikes 1 ... 8, bike 1 free; every other one locked, ten blueprints to unlock.
Catalogue DrawCatalogue() {
    Catalogue catalogue = ScreensCatalogue();
    // Adds to the shared screen catalogue, whose own bikes are taken to be 1 to 4.
    for (int id = 5; id <= kBikes; ++id) {
        CarModel car;
        car.ID = id;
        car.BaseColor = 1;
        car.UnlockType = PRICE_TYPE::CARD;
        catalogue.carData->listCars.push_back(car);
    }
    // Runs over the shared bikes as well as the added ones, so that all of them have the same
    // terms whatever the shared catalogue set: bike 1 is owned at price 0, the others are locked
    // at 10 blueprints.
    for (CarModel& car : catalogue.carData->listCars) {
        car.Unlock = car.ID == 1;
        car.UnlockByCard = car.ID != 1;
        car.PriceCard = car.ID == 1 ? 0 : 10;
    }
    return catalogue;
}

// The card's own ID and the ID of what it unlocks are separate. They agree for the bike cards
// below, but helmet card 1 points at target 2.
CustomModel CardFor(std::int32_t id, REWARD_TYPE target, std::int32_t targetId) {
    CustomModel card(id);
    card.Type = CUSTOM_TYPE::CARD;
    card.TargetType = target;
    card.TargetID = targetId;
    card.Name = "Blueprint " + std::to_string(targetId);
    return card;
}

/// A helmet card first (never a candidate), then the bikes 2 ... 8: the first six are 2 ... 7.
CustomData Cards() {
    // The helmet's target number is also that of bike 2, so a draw that looked at TargetID without
    // TargetType would take this card for a bike's.
    CustomData cards{CUSTOM_TYPE::CARD, {CardFor(1, REWARD_TYPE::HELMET, 2)}};
    for (int bike = 2; bike <= kBikes; ++bike)
        cards.listItems.push_back(CardFor(bike, REWARD_TYPE::CAR, bike));
    return cards;
}

RewardModel Gold(std::int32_t id, std::int32_t amount) {
    RewardModel reward;
    reward.ID = id;
    reward.Type = REWARD_TYPE::GOLD;
    reward.Value = amount;
    return reward;
}

/// Counts the switches to the garage it is asked for.
struct CountingNavigator final : Navigator {
    int garage = 0;
    // Starting a race does nothing here, so a test that reaches this step stays on its screens.
    void StartLevel(const RaceRequest&) override {}
    void PrepareGarage() override { ++garage; }
};

// Fills the card list, the gold table and the seed before the box is first shown, then lets tests
// open the box, tap cards and read the blueprint counts. Tests that need other tables or another
// card count must also set them before showing the box.
class LuckyCard : public ScreenHarness {
protected:
    LuckyCard() : ScreenHarness(DrawCatalogue()) {
        box = UIManager::Instance->GetUI<UILuckyBox>();
        draw = static_cast<UILuckyCard*>(box->luckyGacha);
        draw->cardData = Cards();
        // The draw wakes (and copies its table) when the box is first shown.
        draw->gachaData = {
            REWARD_DATA_TYPE::GACHA,
            {Gold(1, 100), Gold(2, 150), Gold(3, 200), Gold(4, 250), Gold(5, 300), Gold(6, 500)}};
        draw->Seed(3);
        player().currentGold = 0;
    }
    // Gives the live catalogue entry, so a change made through it is what the next draw sees.
    CarModel& Bike(int id) { return *data->cars->Find(id); }
    /// Bikes 2 ... 7 unlocked where `unlocked` says so ('U'), locked otherwise.
    void Unlock(std::string_view unlocked) {
        // The character at id - 2 belongs to bike id, so "UULUUL" leaves 4 and 7 locked. Bike 8 is
        // not touched and stays locked as the catalogue made it.
        for (int id = 2; id <= 7; ++id)
            Bike(id).Unlock = unlocked[static_cast<std::size_t>(id - 2)] == 'U';
    }
    /// Shows the box and waits until every card is dealt and takes taps.
    void ShowBox() {
        UIManager::Instance->ShowPopup<UILuckyBox>(false);
        Seconds(UILuckyBox::kDealAfter + 0.2f);
        // Cards are dealt one after another, so the wait grows with numCard. A test that raises
        // the count before calling this still finds its last card fully dealt.
        Seconds(static_cast<float>(draw->numCard) * UILuckyCard::kDealGap + UILuckyCard::kDealScale + 0.1f);
    }
    UICardItem& Card(int i) { return *draw->cards().at(static_cast<std::size_t>(i)); }
    void TapCard(int i) { Tap("Card" + std::to_string(i)); }
    void TapAdvert(int i) {
        tf::SceneObject* card = Find("Card" + std::to_string(i));
        ASSERT_NE(card, nullptr);
        // The advert buttons share one name, so the search is limited to the chosen card's
        // children.
        Tap("AdsButton2", &card->transform());
    }
    std::string ToastText() {
        return UIToast::Instance && UIToast::Instance->gameObject().activeSelf()
                   ? UIToast::Instance->message->text
                   : "";
    }
    // Bike 8 is counted too, so a blueprint that went to it by mistake would not go unnoticed in
    // the totals.
    int Blueprints() {
        int total = 0;
        for (int id = 2; id <= kBikes; ++id)
            total += Bike(id).CurrentCard;
        return total;
    }
    static constexpr float kTurn = 1.5f + 0.1f;

    UILuckyBox* box = nullptr;
    UILuckyCard* draw = nullptr;
};

// One row of the pool test. gachaCount is the number of boxes opened before this one, so 6 stands
// for the seventh box and 7 for the eighth. The damage step is optional and runs after the common
// reset, just before the draw.
struct PoolCase {
    const char* name;
    const char* unlocked; ///< bikes 2 ... 7: U unlocked, L locked
    std::int32_t gachaCount;
    std::size_t blueprintPool; ///< size of lstBlueprint
    bool enough;               ///< the prizes come from the gold table
    const char* logged;        ///< a line the draw must log, or ""
    std::function<void(UILuckyCard&, CarData&)> damage = {};
};

TEST_F(LuckyCard, ThePrizePoolFollowsTheLockedBikesAndTheBoxCount) {
    // Pool sizes follow from six usable bike cards and six gold entries: an eighth box with all
    // bikes locked gives 6 + 6 = 12, "UULUUL" gives 2. Bike 8 is locked in every row, yet "UUUUUU"
    // counts as done because its card is the seventh. Turning bike 2's card into one for bike 99
    // leaves 5, so bike 8 does not move up to fill the gap.
    const PoolCase cases[] = {
        {"AllLocked", "LLLLLL", 0, 6, false, ""},
        {"SeventhBoxBlueprintsOnly", "LLLLLL", 6, 6, false, ""},
        {"EighthBoxTableJoins", "LLLLLL", 7, 12, false, ""},
        {"TwoLeft", "UULUUL", 0, 2, false, ""},
        {"AllUnlockedGold", "UUUUUU", 0, 0, true, ""},
        {"AllUnlockedEighthBox", "UUUUUU", 9, 6, true, ""},
        {"CardsPastThePriceReadAsDone", "UUUUUL", 0, 0, true, "holds 14 of 10 blueprints",
         [](UILuckyCard&, CarData& bikes) { bikes.Find(7)->CurrentCard = 14; }},
        {"CardNamingNoBikeLeftOut", "LLLLLL", 0, 5, false, "not in the catalogue",
         [](UILuckyCard& draw, CarData&) { draw.cardData.listItems[1].TargetID = 99; }},
        {"NoBlueprintCardsGold", "LLLLLL", 0, 0, true, "",
         [](UILuckyCard& draw, CarData&) { draw.cardData.listItems.clear(); }},
    };
    ShowBox(); // wakes the draw
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one draw and one catalogue, so whatever an earlier row changed, including
        // emptied card lists and raised counts, is put back first.
        draw->cardData = Cards();
        draw->checkEnoughBlueprint = false;
        for (int id = 2; id <= kBikes; ++id)
            Bike(id).CurrentCard = 0;
        Unlock(c.unlocked);
        player().gachaCount = c.gachaCount;
        if (c.damage) c.damage(*draw, *data->cars);
        // Capturing starts after the damage and before the draw, so the expected line has to come
        // from InitGacha itself.
        tf::LogCapture log;
        draw->InitGacha();
        EXPECT_EQ(draw->lstBlueprint.size(), c.blueprintPool);
        EXPECT_EQ(draw->checkEnoughBlueprint, c.enough);
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        const auto& prizes = draw->slots();
        // Three prizes are drawn unless the pool is smaller: "UULUUL" has two blueprints and gives
        // two prizes. Once the bikes are done, the pool is the six gold entries.
        ASSERT_EQ(prizes.size(), std::min<std::size_t>(3, c.enough ? 6 : c.blueprintPool));
        std::set<std::pair<int, int>> distinct;
        for (const RewardModel& prize : prizes) {
            // Blueprints are told apart by target and gold by its own ID. The type is part of the
            // key, because gold entry 2 and the blueprint for bike 2 would otherwise look like one
            // prize.
            distinct.insert(
                {static_cast<int>(prize.Type), prize.Type == REWARD_TYPE::CARD ? prize.TargetID : prize.ID});
            if (c.enough) {
                EXPECT_EQ(prize.Type, REWARD_TYPE::GOLD);
            } else if (prize.Type == REWARD_TYPE::CARD) {
                EXPECT_EQ(prize.TargetType, REWARD_TYPE::CAR);
                EXPECT_EQ(prize.Value, 1);
                EXPECT_FALSE(Bike(prize.TargetID).Unlock) << "a blueprint of a locked bike";
                EXPECT_LE(prize.TargetID, 7) << "one of the first six bike cards";
            } else {
                EXPECT_GT(c.gachaCount, 6) << "gold beside blueprints only from the eighth box on";
            }
        }
        EXPECT_EQ(distinct.size(), prizes.size()) << "three different prizes";
    }
}

TEST_F(LuckyCard, TheSameSeedDrawsTheSamePrizes) {
    ShowBox();
    std::vector<std::int32_t> first, second;
    // Each pass seeds again before drawing, so the dealing done by ShowBox has no influence on the
    // comparison.
    for (auto* out : {&first, &second}) {
        draw->Seed(21);
        draw->InitGacha();
        for (const RewardModel& prize : draw->slots())
            out->push_back(prize.TargetID);
    }
    EXPECT_EQ(first, second);
}

TEST_F(LuckyCard, TheFirstCardIsFreeAndTheOthersTakeALuckyBoxVideo) {
    // The advert service is made before the box is shown, so it already exists when the draw
    // wakes.
    FakeAdverts adverts;
    // A low count keeps gold out of the pool. All three prizes are blueprints, and each turned
    // card must raise the total by exactly one.
    player().gachaCount = 2;
    ShowBox();
    EXPECT_EQ(player().gachaCount, 3) << "the box is counted as the cards are dealt";
    ASSERT_EQ(draw->cards().size(), 3u);
    EXPECT_EQ(Find("BtnCollect"), nullptr) << "claim and close wait for the free card";
    EXPECT_EQ(Find("BtnClose"), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Find("AdsButton2", &Find("Card" + std::to_string(i))->transform()), nullptr);

    const int before = Blueprints();
    TapCard(0);
    EXPECT_TRUE(Card(0).TurnStarted());
    EXPECT_EQ(Blueprints(), before + 1) << "the free card's blueprint goes to its bike";
    EXPECT_EQ(Bike(Card(0).currentReward.TargetID).CurrentCard, 1);
    TapCard(1);
    EXPECT_FALSE(Card(1).TurnStarted()) << "taps wait while a card turns";
    EXPECT_TRUE(adverts.asked.empty());
    // The turn is waited out in two parts that add up to kTurn: claim and close must appear after
    // kButtonsAfter, before the card has finished turning and the advert buttons come up.
    Seconds(UILuckyCard::kButtonsAfter);
    EXPECT_NE(Find("BtnCollect"), nullptr);
    EXPECT_NE(Find("BtnClose"), nullptr);
    Seconds(kTurn - UILuckyCard::kButtonsAfter);
    EXPECT_TRUE(Card(0).cardShow);
    EXPECT_EQ(Find("AdsButton2", &Find("Card0")->transform()), nullptr) << "the turned card";
    EXPECT_NE(Find("AdsButton2", &Find("Card1")->transform()), nullptr) << "untouched cards offer a video";
    EXPECT_NE(Find("AdsButton2", &Find("Card2")->transform()), nullptr);

    TapCard(0);
    EXPECT_TRUE(adverts.asked.empty()) << "a turned card cannot be turned again";
    TapAdvert(1);
    EXPECT_EQ(adverts.asked, std::vector<ADTYPE>{ADTYPE::LUCKY_BOX});
    EXPECT_FALSE(Card(1).TurnStarted());
    // Neither event may turn the card: the first gives no reward, and the second is a reward for a
    // different placement.
    adverts.ClosedEarly(ADTYPE::LUCKY_BOX);
    adverts.Watched(ADTYPE::COMPLETE_X3);
    EXPECT_FALSE(Card(1).TurnStarted()) << "no reward for a video closed early or of another kind";
    // Tapping the card itself asks for a video as its button does, and it replaces card 1 as the
    // one waiting.
    TapCard(2);
    adverts.Watched(ADTYPE::LUCKY_BOX);
    EXPECT_TRUE(Card(2).TurnStarted()) << "the card tapped last is the one the video turns";
    EXPECT_FALSE(Card(1).TurnStarted());
    // The first reward used up the waiting card, so this one finds none. The total stays at two
    // blueprints: the free card and one video.
    adverts.Watched(ADTYPE::LUCKY_BOX);
    EXPECT_FALSE(Card(1).TurnStarted()) << "a second reward with no card waiting does nothing";
    EXPECT_EQ(Blueprints(), before + 2);
}

TEST_F(LuckyCard, WithoutAnAdvertTheDrawSaysSoAndStaysOpen) {
    ShowBox();
    TapCard(0);
    Seconds(kTurn);
    // No advert service exists at this point, so the request must end in the toast with the card
    // still face down.
    TapAdvert(1);
    EXPECT_EQ(ToastText(), "Video not available. Please try again later");
    EXPECT_FALSE(Card(1).TurnStarted());
    FakeAdverts adverts; // a video loads later
    // Switching the draw off and on lets it pick up the service created in the line before. The
    // dealt cards and their prizes have to survive this.
    draw->gameObject().SetActive(false);
    draw->gameObject().SetActive(true);
    TapAdvert(2);
    EXPECT_EQ(adverts.asked, std::vector<ADTYPE>{ADTYPE::LUCKY_BOX}) << "the other cards still answer";
    adverts.Watched(ADTYPE::LUCKY_BOX);
    EXPECT_TRUE(Card(2).TurnStarted());
}

TEST_F(LuckyCard, CardsWithoutAPrizeCannotBeTurned) {
    // The count is changed before the box opens, because the cards are dealt then.
    draw->numCard = 5;
    Unlock("UULUUU"); // one bike left: one prize
    ShowBox();
    ASSERT_EQ(draw->cards().size(), 5u);
    ASSERT_EQ(draw->slots().size(), 1u);
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Card(i).HasPrize());
        EXPECT_FALSE(Card(i).gameObject().GetComponent<tf::Button>()->interactable);
        // The button already refuses taps, so the draw is called directly to show that it also
        // turns away a card without a prize by itself.
        draw->OnClickCard(Card(i));
        EXPECT_FALSE(Card(i).TurnStarted());
    }
    draw->OnClickCard(Card(0));
    EXPECT_TRUE(Card(0).TurnStarted());
    // Bike 4 is the one "UULUUU" leaves locked, so the single prize has to be its blueprint.
    EXPECT_EQ(Bike(4).CurrentCard, 1);
}

TEST_F(LuckyCard, TheCardFlipsOverToShowItsPrize) {
    ShowBox();
    UICardItem& card = Card(0);
    EXPECT_TRUE(card.CardShow->activeSelf()) << "face down";
    EXPECT_FALSE(card.Face->activeSelf());
    TapCard(0);
    // A turn is one fold shut and one fold open. The checks fall at 0.5, 1.5 and 2.5 folds: still
    // closing with the back visible, opening with the face visible, and past the end at full
    // width.
    Seconds(UICardItem::kFoldSeconds / 2);
    EXPECT_LT(card.transform().localScale.x, 0.9f) << "folding";
    EXPECT_TRUE(card.CardShow->activeSelf());
    Seconds(UICardItem::kFoldSeconds);
    EXPECT_FALSE(card.CardShow->activeSelf()) << "the back has folded away";
    EXPECT_TRUE(card.Face->activeSelf());
    EXPECT_TRUE(card.Thumb->gameObject().activeSelf());
    EXPECT_EQ(card.txtNumber->text, "X1");
    Seconds(UICardItem::kFoldSeconds);
    EXPECT_NEAR(card.transform().localScale.x, 1.0f, 0.02f) << "open";
}

// Reaches the box through the complete screen instead of opening it directly, so that the race's
// gold and the switch to the garage are still pending when the cards are dealt. The navigator only
// counts, so leaving for the garage can be checked without loading it.
class LuckyBoxAfterTheRace : public LuckyCard {
protected:
    CountingNavigator navigator;
    UIComplete& complete = *UIManager::Instance->GetUI<UIComplete>();

    /// Level 4 won with three stars (600 gold), then NEXT: level 5 is odd, the box follows.
    void WinLevelFourAndGoOn() {
        UIManager::Instance->navigator = &navigator;
        for (int id = 1; id <= 4; ++id)
            data->GetLevel(id)->Unlock = true;
        data->GetLevel(4)->Star = 3;
        player().currentLevel = 4;
        player().completeCount = 3;
        UIManager::Instance->ShowPopup<UIComplete>();
        // Waits past the star animations and kNextAfter, since the tap below needs the NEXT button
        // to be up.
        Seconds(0.3f + UIComplete::timeWaitStar + 3 * UIComplete::timeAnim + 4 * 0.8f +
                UIComplete::kNextAfter + 0.2f);
        Tap("BtnNext");
        ASSERT_EQ(player().currentLevel, 5);
        Frame(); // shown over the complete screen from the next frame
        ASSERT_TRUE(box->isActiveAndEnabled()) << "the lucky box follows an odd next level";
        // The same wait as in ShowBox, which cannot be used here because the complete screen has
        // already opened the box.
        Seconds(UILuckyBox::kDealAfter + 0.2f);
        Seconds(static_cast<float>(draw->numCard) * UILuckyCard::kDealGap + UILuckyCard::kDealScale + 0.1f);
    }
};

TEST_F(LuckyBoxAfterTheRace, ClosingPaysTheHaulToastsItOnceAndGoesToTheGarageOnce) {
    FakeAdverts adverts;
    Unlock("UULUUL");        // two blueprint bikes left: 4 and 7
    player().gachaCount = 7; // the eighth box: the gold table joins them
    // With a single gold entry the pool is exactly 2 blueprints + 1 gold = 3, one per card. The
    // haul is then known whatever order the seed deals them in.
    draw->gachaData = {REWARD_DATA_TYPE::GACHA, {Gold(1, 150)}};
    WinLevelFourAndGoOn();
    ASSERT_EQ(draw->slots().size(), 3u);
    // Read after the race is won but before its 600 gold is paid, so the final balance must be
    // start + 150 + 600.
    const int start = player().currentGold;
    EXPECT_EQ(navigator.garage, 0);

    TapCard(0);
    Seconds(kTurn);
    for (int i : {1, 2}) {
        TapAdvert(i);
        adverts.Watched(ADTYPE::LUCKY_BOX);
        Seconds(kTurn);
    }
    EXPECT_EQ(Bike(4).CurrentCard, 1);
    EXPECT_EQ(Bike(7).CurrentCard, 1);
    EXPECT_EQ(player().currentGold, start) << "gold waits for the close";

    // Cleared so that the counter holds just what is paid from here on.
    data->wallet().goldWinLevel = 0;
    Tap("BtnCollect");
    EXPECT_EQ(player().currentGold, start + 150);
    EXPECT_EQ(ToastText(), "You've just received 150 gold and 2 blueprints");
    // Claim has already begun the closing, so neither this button nor a tap on a card may pay
    // again or start a second switch to the garage.
    Tap("BtnClose");
    TapCard(0);
    Seconds(UILuckyCard::kGarageAfter + 0.5f);
    EXPECT_FALSE(box->isActiveAndEnabled());
    EXPECT_TRUE(draw->cards().empty()) << "the dealt cards are gone";
    EXPECT_EQ(navigator.garage, 1);
    EXPECT_EQ(player().currentGold, start + 150 + 600) << "the race's gold once, the draw's once";
    EXPECT_FLOAT_EQ(data->wallet().goldWinLevel, 150 + 600) << "what the garage counts up";
    // Both ways onward from the complete screen are called again by hand. The navigator's count
    // and the gold must stay as they are.
    complete.ShowGarage();
    complete.OnNext();
    Seconds(0.5f);
    EXPECT_EQ(navigator.garage, 1) << "the garage step runs once";
    EXPECT_EQ(player().currentGold, start + 150 + 600);
    ASSERT_TRUE(store->stored.has_value());
    EXPECT_EQ(store->stored->currentGold, start + 150 + 600) << "saved";
    // Opening this box raised the count from 7 to 8, and the save has to include that.
    EXPECT_EQ(store->stored->gachaCount, 8);
}

TEST(HaulMessage, NamesGoldBlueprintsOrBothInThePluralFormOfTheirCount) {
    // Russian has three forms: 1 and 21 take the first, 2 the second, 5 and 11 the third.
    tf::Localization& texts = tf::Localization::Get();
    // Texts are read from the source tree's own locale files, so the plural forms tested are the
    // ones in the content. A file that cannot be opened gives no value, which tells it apart from
    // an empty one.
    texts.Attach(
        [](std::string_view file) -> std::optional<std::string> {
            std::ifstream in(std::string(TRAILFLIP_SOURCE_DIR "/content/locale/") + std::string(file));
            if (!in) return std::nullopt;
            return std::string(std::istreambuf_iterator<char>(in), {});
        },
        nullptr);
    // A part with a count of zero is left out of the sentence, and with both at zero there is no
    // message at all rather than an empty string. Hence the optional.
    const struct {
        const char* language;
        int gold, blueprints;
        std::optional<std::string> message;
    } cases[] = {{"en", 150, 2, "You've just received 150 gold and 2 blueprints"},
                 {"en", 150, 1, "You've just received 150 gold and 1 blueprint"},
                 {"en", 300, 0, "You've just received 300 gold"},
                 {"en", 0, 1, "You've just received 1 blueprint"},
                 {"en", 0, 2, "You've just received 2 blueprints"},
                 {"en", 0, 5, "You've just received 5 blueprints"},
                 {"en", 0, 21, "You've just received 21 blueprints"},
                 {"en", 0, 0, std::nullopt},
                 {"ru", 0, 1, "Ты получил 1 чертёж"},
                 {"ru", 0, 2, "Ты получил 2 чертежа"},
                 {"ru", 0, 5, "Ты получил 5 чертежей"},
                 {"ru", 0, 11, "Ты получил 11 чертежей"},
                 {"ru", 0, 21, "Ты получил 21 чертёж"},
                 {"ru", 150, 2, "Ты получил 150 золота и 2 чертежа"},
                 {"ru", 150, 21, "Ты получил 150 золота и 21 чертёж"},
                 {"ru", 300, 0, "Ты получил 300 золота"},
                 {"ru", 0, 0, std::nullopt}};
    for (const auto& c : cases) {
        // Set for every row, because the rows change language halfway. A language that fails to
        // load stops the test here instead of comparing texts in the wrong one.
        ASSERT_TRUE(texts.SetLanguage(c.language));
        EXPECT_EQ(HaulMessage(c.gold, c.blueprints), c.message)
            << c.language << " " << c.gold << " " << c.blueprints;
    }
    // The localization object is shared by the whole process, so the reader is taken out again
    // before other tests run.
    texts.Detach();
}

} // namespace
} // namespace Pellam::test
