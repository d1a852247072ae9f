// The customize lists: lazy filling, staggered pop-in and its replay, the scroll to the equipped
// entry, badges, locks, thumbnail scales and the highlight of the entry on show.
#include "GarageUiHarness.h"
#include "race/screen/UIIngame.h"
#include "screens/garage/SelectCar.h"
#include "screens/garage/UIListItem.h"
#include "ui_kit/UiBuild.h"
#include "ui/Image.h"
#include "ui/ScrollRect.h"

namespace Pellam::test {
namespace {

class CustomizeListTest : public GarageUi {
protected:
    void SetUp() override {
        BuildShowroom();
        ShowGarage();
    }
    // The lookup follows the scroll view's fixed hierarchy, so renaming the viewport or its
    // content breaks every helper here.
    tf::Transform& Content(const char* list) { return *Find(list)->transform().Find("Viewport/Content"); }
    // Ids start at 1 and children at 0, so id 3 is child 2. This holds only once the list has been
    // filled, and only while its tiles stay in id order.
    UIListItem& Tile(const char* list, int id) {
        return *Content(list)
                    .GetChild(static_cast<std::size_t>(id - 1))
                    .gameObject()
                    .GetComponent<UIListItem>();
    }
    // The button is pressed through the tile itself, which avoids a search by object name. One
    // step then lets the result take effect.
    void Press(UIListItem& tile) {
        tile.gameObject().GetComponent<tf::Button>()->Press();
        Step(1);
    }
    // This is the scale of the tile's root, which the pop-in animates; the thumbnail inside has a
    // separate scale of its own.
    float Scale(const char* list, int id) { return Tile(list, id).transform().localScale.x; }
};

TEST_F(CustomizeListTest, FirstOpeningFillsTheListPoppingInTilesOneTenthApart) {
    tf::Transform& riders = Content("ListRider");
    EXPECT_EQ(riders.childCount(), 0u); // filled lazily
    Tap("TabRider");
    ASSERT_EQ(static_cast<int>(riders.childCount()), data->TotalChar());
    EXPECT_EQ(riders.GetChild(2).gameObject().name(), "Item_3");
    // Tile i starts after 0.1 s x i and takes 0.3 s.
    Seconds(0.32f);
    // At 0.32 s the first tile, which started at 0, is complete, and the second, which started at
    // 0.1 s, is part way. The sixth starts only at 0.5 s and is still at 0.
    EXPECT_FLOAT_EQ(Scale("ListRider", 1), 1.0f);
    EXPECT_GT(Scale("ListRider", 2), 0.0f);
    EXPECT_FLOAT_EQ(Scale("ListRider", 6), 0.0f);
    // This brings the time to 0.82 s, just past the 0.8 s at which the sixth tile ends (0.5 s
    // delay plus 0.3 s).
    Seconds(0.5f);
    for (int id = 1; id <= data->TotalChar(); ++id)
        EXPECT_FLOAT_EQ(Scale("ListRider", id), 1.0f) << id;

    // Opening the full list again creates nothing and replays the pop-in on the same tiles.
    UIListItem* first = &Tile("ListRider", 1);
    Tap("TabBike");
    Tap("TabRider");
    EXPECT_EQ(static_cast<int>(riders.childCount()), data->TotalChar());
    // Comparing addresses catches a list that destroys its tiles and builds the same number again,
    // which the child count alone would miss.
    EXPECT_EQ(&Tile("ListRider", 1), first);
    EXPECT_FLOAT_EQ(Scale("ListRider", 6), 0.0f);
    Seconds(1);
    EXPECT_FLOAT_EQ(Scale("ListRider", 6), 1.0f);
}

TEST_F(CustomizeListTest, CompletedItemListGlidesToTheEquippedEntry) {
    // The rider is unlocked and equipped before the tab is opened, so that the list finds it as
    // the current entry when it fills.
    data->UnlockChar(6);
    player().currentChar = 6;
    tf::ScrollRect& view = *Find("ListRider")->GetComponent<tf::ScrollRect>();
    Tap("TabRider");
    Seconds(1);
    EXPECT_NEAR(view.horizontalNormalizedPosition(), 1.0f, 0.02f); // the last rider: the list's end
    // BgCoban marks the entry on show and BgBlue the rest, which is how the tests below read the
    // highlight.
    EXPECT_EQ(Tile("ListRider", 6).BG->sprite, Tile("ListRider", 6).BgCoban);
    EXPECT_EQ(Tile("ListRider", 1).BG->sprite, Tile("ListRider", 1).BgBlue);
}

TEST_F(CustomizeListTest, BadgesLocksAndThumbnailScales) {
    // Bikes are listed as the garage opens.
    UIListItem& owned = Tile("ListBike", 1);
    EXPECT_FALSE(owned.Lock->gameObject().activeSelf());
    EXPECT_FALSE(owned.Card->activeSelf());
    EXPECT_EQ(owned.BG->sprite, owned.BgCoban);
    UIListItem& cards = Tile("ListBike", 5); // sold for 20 cards
    EXPECT_TRUE(cards.Lock->gameObject().activeSelf());
    // The same badge serves three kinds of price: blueprints for this bike, and gold or videos for
    // the wheels below. An owned entry hides it.
    EXPECT_TRUE(cards.Card->activeSelf());
    EXPECT_EQ(cards.NumCard->text, "0/20");
    EXPECT_EQ(cards.BadgeCaption->text, "BLUEPRINTS") << "a count says what it counts";
    EXPECT_EQ(cards.BG->sprite, cards.BgBlue);
    // The thumbnail scale depends on the list: 0.375 for bikes, 0.3 for wheels and helmets and 1
    // for riders.
    EXPECT_FLOAT_EQ(owned.Thumb->transform().localScale.x, 0.375f);

    Tap("TabWheel");
    UIListItem& gold = Tile("ListWheel", 2); // gold only, no card unlock
    EXPECT_TRUE(gold.Lock->gameObject().activeSelf());
    ASSERT_TRUE(gold.Card->activeSelf()) << "a locked wheel shows its price";
    EXPECT_EQ(gold.NumCard->text, "1,000");
    EXPECT_EQ(gold.BadgeIcon->sprite, UiBuild::Skin().Sprite(UiSprite::Coin));
    // The coin icon already says what the number means, so a gold price has no caption, unlike the
    // two counts.
    EXPECT_FALSE(gold.BadgeCaption->gameObject().activeSelf());
    UIListItem& videos = Tile("ListWheel", 3); // two videos
    EXPECT_EQ(videos.NumCard->text, "0/2");
    EXPECT_EQ(videos.BadgeCaption->text, "VIDEOS");
    EXPECT_FALSE(Tile("ListWheel", 1).Card->activeSelf()) << "an owned wheel has no price";
    EXPECT_FLOAT_EQ(gold.Thumb->transform().localScale.x, 0.3f);
    Tap("TabHelmet");
    EXPECT_FLOAT_EQ(Tile("ListHelmet", 1).Thumb->transform().localScale.x, 0.3f);
    Tap("TabRider");
    EXPECT_FLOAT_EQ(Tile("ListRider", 1).Thumb->transform().localScale.x, 1.0f);
}

TEST_F(CustomizeListTest, TabsMarkTheirStateAndShowOneList) {
    Tap("TabHelmet");
    EXPECT_EQ(garage->currentState, CUSTOMIZE_SELECT::Helmet);
    // The selected marker has to be the first child of each tab, because it is found by position
    // and not by name.
    for (const char* tab : {"TabBike", "TabRider", "TabHelmet", "TabWheel"})
        EXPECT_EQ(Find(tab)->transform().GetChild(0).gameObject().activeSelf(),
                  std::string(tab) == "TabHelmet");
    EXPECT_TRUE(Shown("ListHelmet"));
    EXPECT_FALSE(Shown("ListBike"));
}

TEST_F(CustomizeListTest, TappingATileTwiceKeepsTheBikeAndTheHighlight) {
    Step(30);
    Press(Tile("ListBike", 2));
    // The pointer to the model on show is kept so that the second press can be shown to leave it
    // alone and not build the bike again.
    tf::SceneObject* shown = garage->CarObject;
    EXPECT_EQ(garage->GetCarActive(), data->GetCar(2, 0));
    EXPECT_EQ(Tile("ListBike", 2).BG->sprite, Tile("ListBike", 2).BgCoban);
    EXPECT_EQ(Tile("ListBike", 1).BG->sprite, Tile("ListBike", 1).BgBlue);
    Press(Tile("ListBike", 2));
    EXPECT_EQ(garage->CarObject, shown);
    EXPECT_EQ(Tile("ListBike", 2).BG->sprite, Tile("ListBike", 2).BgCoban);
}

TEST_F(CustomizeListTest, TheEquippedBikeIsHighlightedAgainAfterARace) {
    Step(30);
    ASSERT_EQ(Tile("ListBike", 1).BG->sprite, Tile("ListBike", 1).BgCoban);
    // The race: the garage screen goes, the showroom scene with it; then both come back.
    UIManager::Instance->ShowPopup<UIIngame>();
    Step(30);
    // The old garage object is destroyed here and the pointer must not be used until the showroom
    // has been built again. The two steps let the removal finish first.
    engine.Destroy(garage->gameObject());
    Step(2);
    BuildShowroom();
    ShowGarage();
    // The highlight has to be right as soon as the screen is shown, with no tile pressed since the
    // race.
    EXPECT_EQ(Tile("ListBike", 1).BG->sprite, Tile("ListBike", 1).BgCoban);
    EXPECT_EQ(Tile("ListBike", 2).BG->sprite, Tile("ListBike", 2).BgBlue);
}

TEST(SelectCarTest, LockedBikeIsGreyWithItsLock) {
    tf::Engine engine;
    tf::SceneObject& object = engine.CreateObject("SelectCar");
    auto& tile = object.AddComponent<SelectCar>();
    tile.carThumb = &object.AddComponent<tf::Image>();
    tile.carLock = &engine.CreateObject("Lock", &object).AddComponent<tf::Image>();
    CarModel bike;
    bike.ID = 2;
    tile.SetData(bike);
    // A new CarModel starts locked, and the lock shows as a tint of 100/255, about 0.39, on each
    // colour channel with full opacity.
    EXPECT_EQ(tile.carThumb->color, glm::vec4(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1));
    EXPECT_TRUE(tile.carLock->gameObject().activeSelf());
    EXPECT_NE(tile.carThumb->sprite, nullptr);
    // The model is changed after SetData and ReloadData takes no argument, so the tile must be
    // reading this same object. A model given to a tile therefore has to outlive its use there.
    bike.Unlock = true;
    tile.ReloadData();
    EXPECT_EQ(tile.carThumb->color, glm::vec4(1));
    EXPECT_FALSE(tile.carLock->gameObject().activeSelf());
}

} // namespace
} // namespace Pellam::test
