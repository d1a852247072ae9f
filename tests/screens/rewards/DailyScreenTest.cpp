// The daily calendar on the main canvas: tiles by day, the claim of gold and of a bike, the
// toast, the save, and the garage one second later.
#include "../result/ScreenHarness.h"
#include "screens/garage/UIGarage.h"
#include "screens/rewards/UIDaily.h"
#include "screens/rewards/UIDailyItem.h"
#include "screens/widgets/UIToast.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace Pellam::test {
namespace {

// Value means an amount for gold but a bike ID for CAR. Every type other than CAR gets the name
// "Gold", so the GEM entry of day 6 has a name too, although its tile is expected to show no text.
RewardModel Day(std::int32_t id, REWARD_TYPE type, std::int32_t value) {
    RewardModel reward;
    reward.ID = id;
    reward.Type = type;
    reward.Value = value;
    reward.Name = type == REWARD_TYPE::CAR ? "Bike Four" : "Gold";
    return reward;
}

class DailyScreen : public ScreenHarness {
protected:
    DailyScreen() {
        screen = static_cast<UIDaily*>(UIManager::Instance->GetPopup<UIDaily>());
        screen->dailyData.listItems = {Day(1, REWARD_TYPE::GOLD, 100), Day(2, REWARD_TYPE::GOLD, 200),
                                       Day(3, REWARD_TYPE::GOLD, 500), Day(4, REWARD_TYPE::CAR, 4),
                                       Day(5, REWARD_TYPE::GOLD, 800), Day(6, REWARD_TYPE::GEM, 5),
                                       Day(7, REWARD_TYPE::GOLD, 1000)};
        player().currentGold = 1000;
    }
    // The day is set before the popup is shown, because the tests read the tiles straight after
    // this call and nothing else refreshes them. The 0.6 s lets the popup finish appearing, so
    // that taps reach the tiles.
    void Open(int day) {
        player().dayLogin = day;
        UIManager::Instance->ShowPopup<UIDaily>(-1.0f);
        Seconds(0.6f);
    }
    UIDailyItem& Tile(int day) {
        tf::SceneObject* tile = Find("Day" + std::to_string(day));
        EXPECT_NE(tile, nullptr) << "Day" << day;
        return *tile->GetComponent<UIDailyItem>();
    }
    bool GarageShown() { return UIManager::Instance->GetPopup<UIGarage>()->isActiveAndEnabled(); }
    // An inactive toast counts as no message, so text left over from an earlier toast cannot
    // satisfy a test.
    std::string ToastText() {
        return UIToast::Instance && UIToast::Instance->gameObject().activeSelf()
                   ? UIToast::Instance->message->text
                   : "";
    }

    UIDaily* screen = nullptr;
};

TEST_F(DailyScreen, TilesShowPastTodayAndLaterDays) {
    // Each string has one letter per day. Day 3 unclaimed gives "NNALLLL": 1 and 2 ticked, 3
    // active, 4 to 7 locked. Opened with day 3 already claimed, the board has no active tile and
    // shows tile 3 as locked, unlike the moment right after a tap, when the next test finds it
    // normal and ticked.
    const struct {
        int day;
        bool claimed;
        const char* looks; ///< per tile: N normal and ticked, A active, L locked
    } cases[] = {{1, false, "ALLLLLL"}, {3, false, "NNALLLL"}, {3, true, "NNLLLLL"}, {7, false, "NNNNNNA"}};
    for (const auto& c : cases) {
        player().dailyReward = c.claimed;
        // The screen is closed and given time to go, so that each case opens it afresh with its
        // own day and claimed flag.
        screen->Hide();
        Seconds(0.3f);
        Open(c.day);
        for (int day = 1; day <= 7; ++day) {
            UIDailyItem& tile = Tile(day);
            const char look = c.looks[day - 1];
            const TileLook& expected = look == 'N'   ? tile.bgNormal
                                       : look == 'A' ? tile.bgActive
                                                     : tile.bgLock;
            EXPECT_EQ(tile.imgBg->color, expected.colour) << "day " << c.day << " tile " << day;
            EXPECT_EQ(tile.imgTick->activeSelf(), look == 'N') << "day " << c.day << " tile " << day;
            EXPECT_EQ(tile.txtDay->text, "Day " + std::to_string(day));
        }
        EXPECT_EQ(Tile(3).txtNumber->text, "+500 Coins");
        EXPECT_EQ(Tile(4).txtNumber->text, "Bike Four");
        EXPECT_FLOAT_EQ(Tile(4).imgThumb->transform().localScale.x, 0.35f);
        EXPECT_EQ(Tile(6).txtNumber->text, "") << "a type that is neither gold nor bike shows no number";
        EXPECT_FALSE(Tile(6).imgThumb->gameObject().activeSelf());
    }
}

TEST_F(DailyScreen, OnlyTodaysTileClaimsAndTwoTapsGrantOnce) {
    Open(3);
    // Two days before today and two after it, so both the ticked and the locked tiles are shown to
    // ignore a tap.
    for (int other : {1, 2, 4, 7})
        Tap("Day" + std::to_string(other));
    EXPECT_EQ(player().currentGold, 1000) << "a tile that is not today's does nothing";
    EXPECT_FALSE(player().dailyReward);

    Tap("Day3");
    // The second tap follows without a wait. Gold must read 1000 + 500 = 1500; a repeated grant
    // would make it 2000.
    Tap("Day3");
    EXPECT_EQ(player().currentGold, 1500);
    EXPECT_FLOAT_EQ(data->wallet().goldWinLevel, 500) << "the garage counter counts the 500 up";
    EXPECT_TRUE(player().dailyReward && player().dailyRewardShow);
    EXPECT_EQ(player().lastClaim, clock.now);
    EXPECT_EQ(ToastText(), "You got 500 golds");
    ASSERT_TRUE(store->stored.has_value());
    EXPECT_TRUE(store->stored->dailyReward) << "the claim is saved";
    EXPECT_EQ(store->stored->currentGold, 1500);
    EXPECT_TRUE(Tile(3).imgTick->activeSelf());
    EXPECT_EQ(Tile(3).imgBg->color, Tile(3).bgNormal.colour);

    EXPECT_FALSE(GarageShown());
    // The check just above finds the garage still hidden. This wait covers the one-second delay
    // and leaves 0.475 s for the screens to change over.
    Seconds(1.0f + 0.175f + 0.3f);
    EXPECT_TRUE(GarageShown()) << "the garage follows one second after the claim";
    EXPECT_FALSE(screen->isActiveAndEnabled());
}

TEST_F(DailyScreen, ABikeDayUnlocksAndEquipsTheBike) {
    // The bike has to start locked, or the unlock expected below would prove nothing.
    ASSERT_FALSE(data->cars->Find(4)->Unlock);
    Open(4);
    Tap("Day4");
    EXPECT_TRUE(data->cars->Find(4)->Unlock);
    EXPECT_EQ(player().currentCar, 4);
    EXPECT_EQ(player().currentGold, 1000);
    EXPECT_EQ(ToastText(), "You got a new bikes");
}

TEST_F(DailyScreen, ADayWithoutGoldOrBikeIsMarkedClaimedAndGrantsNothing) {
    // Day 6 holds a GEM and day 9 lies past the seven listed rewards. Both must still set the
    // claimed flag and leave the gold at 1000.
    for (int day : {6, 9}) {
        player().dailyReward = false;
        player().dailyRewardShow = false;
        // Switching the screen off and on around the new day makes it start over with that day.
        // OnClaim is then called directly, as day 9 has no tile to tap.
        screen->gameObject().SetActive(false);
        player().dayLogin = day;
        screen->gameObject().SetActive(true);
        screen->OnClaim();
        EXPECT_TRUE(player().dailyReward) << day;
        EXPECT_EQ(player().currentGold, 1000) << day;
    }
}

} // namespace
} // namespace Pellam::test
