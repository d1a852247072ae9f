// Level select with 20 levels: the page of the current level, locks, stars and the marker, paging
// by arrows and swipes with the bounce at either end, choosing a level and closing.
#include "../result/ScreenHarness.h"
#include "data/catalogue/LevelModel.h"
#include "engine/Log.h"
#include "screens/menu/LevelItem.h"
#include "screens/menu/UILevel.h"
#include "boot/RouteController.h"
#include "screens/widgets/UIToast.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Pellam {
// A declaration is enough, since the close test needs the garage screen as a type argument and
// uses none of its members. It sits outside the test namespace so that it names the game's class.
class UIGarage;
}

namespace Pellam::test {
namespace {

// A page turn takes two moves of timeMove each. The 0.05 s on top carries the clock past the end
// of the second.
constexpr float kTurn = 2 * UILevel::timeMove + 0.05f;

class LevelSelectTest : public ScreenHarness {
protected:
    UILevel& screen = *UIManager::Instance->GetUI<UILevel>();

    // The cases rest on this start: 20 levels, level 7 open and current, level 8 locked, and two
    // stars on level 2.
    LevelSelectTest() : ScreenHarness(ScreensCatalogue(20, 7)) {
        player().currentLevel = 7;
        data->GetLevel(2)->Star = 2;
    }
    void Open() {
        UIManager::Instance->ShowPopup<UILevel>();
        Seconds(0.3f);
    }
    /// The level numbers of the buttons shown.
    std::vector<int> Shown() const {
        // Skips hidden buttons and keeps the order of the children, so comparing with a list
        // checks the numbers, their order and how many are shown.
        std::vector<int> ids;
        const tf::Transform& content = screen.levelContent->transform();
        for (std::size_t i = 0; i < content.childCount(); ++i)
            if (content.GetChild(i).gameObject().activeSelf())
                ids.push_back(content.GetChild(i).gameObject().GetComponent<LevelItem>()->currentId);
        return ids;
    }
    // Uses what Find returns without a check, so ask only for a level on the page that is showing.
    LevelItem& Item(int id) { return *Find("LevelItem_" + std::to_string(id))->GetComponent<LevelItem>(); }
    float ContentX() const { return screen.levelContent->anchoredPosition().x; }
    glm::vec2 GridCentre() { return Centre(*Find("Grid")); }
};

// A page holds six levels. Level 7 is the first of page 2, and 20 levels need four pages, as three
// hold 18.
TEST_F(LevelSelectTest, OpensOnThePageOfTheCurrentLevelWithLocksAndTheMarker) {
    Open();
    EXPECT_EQ(screen.currentPage, 2);
    EXPECT_EQ(screen.maxPage, 4);
    EXPECT_EQ(Shown(), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    LevelItem& current = Item(7);
    EXPECT_TRUE(current.Current->activeSelf());
    EXPECT_TRUE(current.Stars->activeSelf());
    EXPECT_FALSE(current.Lock->activeSelf());
    EXPECT_TRUE(current.gameObject().GetComponent<tf::Button>()->interactable);
    LevelItem& locked = Item(8);
    EXPECT_FALSE(locked.gameObject().GetComponent<tf::Button>()->interactable);
    EXPECT_TRUE(locked.Lock->activeSelf());
    EXPECT_TRUE(locked.LockIcon->activeSelf());
    EXPECT_FALSE(locked.Stars->activeSelf());
    EXPECT_FALSE(locked.Current->activeSelf());
}

TEST_F(LevelSelectTest, ArrowsTurnPagesAndBounceAtTheEnds) {
    Open();
    Tap("BtnNextPage");
    Seconds(kTurn);
    EXPECT_EQ(Shown(), (std::vector<int>{13, 14, 15, 16, 17, 18}));
    Tap("BtnNextPage");
    Seconds(kTurn);
    EXPECT_EQ(screen.currentPage, 4);
    EXPECT_EQ(Shown(), (std::vector<int>{19, 20})) << "the other four buttons hide";
    Tap("BtnNextPage");
    // Four frames stop in the middle of the bounce, while the grid is still off its place. After
    // the whole bounce its position is 0 again and would prove nothing.
    Frame(4);
    EXPECT_LT(ContentX(), -10) << "the bounce moves the grid";
    Seconds(2 * UILevel::timeMoveStop);
    EXPECT_EQ(screen.currentPage, 4) << "the last page only bounces";
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_FALSE(screen.isMoved);

    // Three turns back from page 4 reach page 1, where level 2 has the stars set in the
    // constructor.
    for (int i = 0; i < 3; ++i) {
        Tap("BtnPrevPage");
        Seconds(kTurn);
    }
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    LevelItem& two = Item(2);
    const tf::Transform& stars = two.Stars->transform();
    ASSERT_EQ(stars.childCount(), 3u);
    // Level 2 has two stars, so the pictures at index 0 and 1 are lit and the one at index 2 is
    // not.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(stars.GetChild(i).gameObject().GetComponent<tf::Image>()->sprite,
                  i < 2 ? two.starOn : two.starOff);
    Tap("BtnPrevPage");
    Seconds(2 * UILevel::timeMoveStop + 0.05f);
    EXPECT_EQ(screen.currentPage, 1) << "the first page only bounces";
}

TEST_F(LevelSelectTest, SwipesOfMoreThanFifteenUnitsTurnOnePage) {
    Open();
    // The swipes run one after another from page 2, so each page follows from the one before.
    // Exactly 15 units do nothing, -40 goes on to page 3, 40 goes back to 2, 300 still turns just
    // one page, and 60 on the first page stays there.
    const struct {
        float dx;
        int page;
    } swipes[] = {{-15, 2}, {15, 2}, {-12, 2}, {-40, 3}, {40, 2}, {300, 1}, {60, 1}};
    for (const auto& s : swipes) {
        Swipe(GridCentre(), s.dx);
        Seconds(kTurn);
        EXPECT_EQ(screen.currentPage, s.page) << "swipe of " << s.dx;
    }
    EXPECT_FLOAT_EQ(ContentX(), 0);

    // Pressing on a button and then dragging must count as a swipe and not as a tap, or level 2
    // would become the current level.
    Swipe(Centre(*Find("LevelItem_2")), -40);
    Seconds(kTurn);
    EXPECT_EQ(screen.currentPage, 2) << "a swipe that starts on a level turns the page";
    EXPECT_EQ(player().currentLevel, 7) << "and does not choose the level";
}

TEST_F(LevelSelectTest, ChoosingAnOpenLevelMakesItCurrentAndStartsTheRace) {
    auto& router = engine.CreateObject("Router").AddComponent<RouteController>();
    // The real router is the navigator here but is switched off, so the case looks at what it was
    // asked to do and does not play the race.
    router.SetEnabled(false);
    UIManager::Instance->navigator = &router;
    Open();
    Tap("LevelItem_9");
    EXPECT_EQ(player().currentLevel, 7) << "a locked level takes no tap";
    Tap("BtnPrevPage");
    Seconds(kTurn);
    // Starts just before the tap, so a mention of the race scene from the set-up cannot satisfy
    // the check.
    tf::LogCapture log;
    Tap("LevelItem_3");
    EXPECT_EQ(player().currentLevel, 3);
    EXPECT_TRUE(log.Contains(router.raceScene)) << "the router was asked for the race";
}

TEST_F(LevelSelectTest, CloseReturnsToTheGarage) {
    AddStandIn<UIGarage>("Garage");
    Open();
    Tap("BtnClose");
    Seconds(0.3f);
    EXPECT_NE(Find("Garage"), nullptr);
    EXPECT_EQ(Find("UILevel"), nullptr);
}

// The button of a locked level is not interactable, so the hint has to come from the item and not
// from a click on the button.
TEST_F(LevelSelectTest, TappingALockedLevelSaysWhatUnlocksIt) {
    Open();
    Tap("LevelItem_8");
    Seconds(0.3f);
    tf::SceneObject* toast = Find("UIToast");
    ASSERT_NE(toast, nullptr) << "a hint, not silence";
    EXPECT_EQ(UIToast::Instance->message->text, "Finish level 7 to unlock level 8");
    EXPECT_EQ(player().currentLevel, 7);
    // The hint stays for kHintSeconds. The extra half second gives it time to leave the canvas, so
    // the next check starts without a toast.
    Seconds(LevelItem::kHintSeconds + 0.5f);
    EXPECT_EQ(Find("UIToast"), nullptr);
    Tap("LevelItem_7"); // an unlocked level gives no hint
    Seconds(0.3f);
    EXPECT_EQ(Find("UIToast"), nullptr);
}

} // namespace
} // namespace Pellam::test
